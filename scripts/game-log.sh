# shellcheck shell=bash disable=SC2034,SC2154
# Waits on what the game logs, for the scripts that play it on a virtual display by keys: each wait reads the log on
# from the line that the last one matched, so that a key is pressed only once the screen that takes it says that it
# is up. Sourced; the script sets `game_log` (the game's output), `pid` (the game's) and a function `fail MESSAGE`.

read_lines=0
matched=

# Waits until the game logs a line that matches the pattern, and leaves it in $matched. The limit only ends a run that
# has gone wrong: a busy machine may take minutes to load a circuit.
await() {
    local pattern=$1 what=$2 limit=${3:-600}
    local deadline=$((SECONDS + limit)) found
    while :; do
        if found=$(tail -n "+$((read_lines + 1))" "$game_log" | grep -n -m 1 -E -- "$pattern"); then
            read_lines=$((read_lines + ${found%%:*}))
            matched=${found#*:}
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $what"
        ((SECONDS < deadline)) || fail "no $what after $limit s"
        sleep 0.2
    done
}

# Waits until the game has logged a line of each pattern, in any order, since the last line that was read; the waits
# after it go on from the last of them.
await_all() {
    local what=$1
    shift
    local from=$read_lines last=$read_lines pattern
    for pattern in "$@"; do
        read_lines=$from
        await "$pattern" "$what"
        ((read_lines <= last)) || last=$read_lines
    done
    read_lines=$last
}

# Presses a key once the screen that takes it says that it is up, and that whatever else it names has happened.
press_on() {
    local screen=$1 key=$2
    shift 2
    await_all "the screen $screen" "Shown $screen\$" "$@"
    xdotool key "$key"
}

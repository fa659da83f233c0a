# shellcheck shell=bash disable=SC2034,SC2154
# Waits on what the game logs, for the scripts that play it on a virtual display by keys: each wait reads the log on
# from the line that the last one matched, so that a key is pressed only once the screen that takes it says that it
# is up. Sourced; the script sets `game_log` (the game's output), `pid` (the game's) and a function `fail MESSAGE`,
# which gives what `game_state` tells.

read_lines=0
matched=
# The lines of the game's log that a failure shows.
readonly told_lines=40

# Fails unless the game still runs, with how it ended.
alive() {
    kill -0 "$pid" 2>/dev/null && return 0
    ending
    fail "the game ended, $ended, while waiting for $1"
}

# How the game ended, once it has, in $ended, and its status in $ended_status: its exit status, or the signal that
# ended it. The shell keeps the status of a child that has ended until it is asked once, and so this is not run in a
# subshell.
ended='' ended_status=''
ending() {
    [[ -z $ended ]] || return 0
    ended_status=0
    wait "$pid" 2>/dev/null || ended_status=$?
    if ((ended_status > 128 && ended_status <= 128 + 64)); then
        ended="killed by SIG$(kill -l "$ended_status")"
    elif ((ended_status == 127)); then
        ended="with a status that is not known"
    else
        ended="with exit status $ended_status"
    fi
}

# For a failure: whether the game still runs, or how it ended, and the last lines that it logged.
game_state() {
    [[ -n ${pid:-} ]] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        echo "the game still runs; the last lines of its log:"
    else
        ending
        echo "the game ended, $ended; the last lines of its log:"
    fi
    tail -n "$told_lines" "$game_log" | sed 's/^/    /'
}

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
        alive "$what"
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

# The processor time that the game has had, all its threads together, in clock ticks.
ticks_a_second=$(getconf CLK_TCK)
readonly ticks_a_second
game_ticks() {
    local stat
    stat=$(<"/proc/$pid/stat") || return 1
    stat=${stat##*) }
    read -r _ _ _ _ _ _ _ _ _ _ _ utime stime _ <<<"$stat"
    echo $((utime + stime))
}

# Runs the command again and again until the game logs a line that matches the pattern, for a press that a screen may
# drop although it said it was up. A press is made again only once the game has had ten seconds, of the clock and of
# the processor, to act on it: a game that a busy machine holds back, or that is stopped, takes a press late but takes
# it, and a second press would act on the screen after.
until_logged() {
    local pattern=$1 what=$2 deadline=$((SECONDS + 600)) pressed since now
    shift 2
    while :; do
        "$@"
        pressed=$SECONDS
        since=$(game_ticks) || alive "$what"
        while :; do
            tail -n "+$((read_lines + 1))" "$game_log" | grep -q -E -- "$pattern" && {
                await "$pattern" "$what"
                return 0
            }
            alive "$what"
            ((SECONDS < deadline)) || fail "no $what after 600 s"
            now=$(game_ticks) || alive "$what"
            ((SECONDS - pressed < 10 || now - since < 10 * ticks_a_second)) || break
            sleep 0.2
        done
    done
}

# The race's pause, in which the race stands still: the game logs the rider's speed as the race stops and as it goes
# on again, and the two must agree. The pause's screen takes keys, the Escape that ends it among them, once it says it
# is up: a press before then waits for it, and so the pause is awaited before the race goes on.
pause() {
    until_logged "^Paused at [0-9.]+ km/h" "the pause" xdotool key Escape
    paused_speed=${matched#Paused at }
    paused_speed=${paused_speed% km/h}
    await "Shown Pause$" "the pause's screen"
}
resume() {
    until_logged "^Resumed at [0-9.]+ km/h" "the race going on" xdotool key Escape
    resumed_speed=${matched#Resumed at }
    resumed_speed=${resumed_speed% km/h}
    [[ $paused_speed == "$resumed_speed" ]] || fail "the race goes on in the pause: $paused_speed km/h, then $resumed_speed"
}

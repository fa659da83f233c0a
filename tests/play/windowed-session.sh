#!/usr/bin/env bash
# Twelve quick races one after another in one windowed session, as a player rides them by keys: the three circuits in
# turn, each ridden a while with the throttle held and then quit from the pause. Once every circuit has been raced and
# what the game keeps between races is there, from the third race on, the game's memory while riding and back in the
# menu grows by no more than a few MiB a race. The game's log and the figures stay in the folder, for a look when it
# fails.
#
# The game hands what its allocator holds free back to the system when the race is paused, so that the riding figure
# is what is in use then, not where the allocator's pools happened to lie (before, it rose and fell by 180 MiB over a
# session with no more in use); it is the least over the race's pauses. The software rasteriser kept the textures of
# races long gone while its runs piled up on a busy machine, 30 to 150 MiB more in some races than in those beside
# them; held to two runs undrawn, it keeps the same in every race. What stays is the least of each race and the two
# beside it, and what a race leaves behind is the slope of those over the races, the median of the slopes between every
# two of them: -0.2 to 0.2 MiB a race in five sessions at a load average of 85 to 138, two of them beside the whole
# suite, and 7.8 and 8.2 where each race left 8 MiB behind.
# usage: windowed-session.sh BUILD_FOLDER [FOLDER]
set -euo pipefail

build=$(realpath "$1")
folder=$(realpath -m "${2:-$build/windowed-session}")
readonly build folder
readonly races=12 circuits=3 first_compared=3
# The most that the figures may grow by a race, in MiB.
readonly most_growth=3

if [[ -z ${SESSION_DISPLAY_READY:-} ]]; then
    rm -rf "$folder"
    mkdir -p "$folder/data" "$folder/state"
    SESSION_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$(realpath "$0")" "$build" "$folder"
fi

fail() {
    echo "windowed-session: $*" >&2
    game_state >&2
    echo "windowed-session: the log and the figures are in $folder" >&2
    exit 1
}

readonly game_log=$folder/game.log
# shellcheck source=scripts/game-log.sh
source "$(dirname "$(realpath "$0")")/../../scripts/game-log.sh"

# The resident memory of the game, in MiB.
resident() {
    awk '/^Rss:/ { print int($2 / 1024) }' "/proc/$pid/smaps_rollup"
}
# What the allocator had in use at the game's last handing back of memory, in MiB, as the game logged it: it tells
# memory that a race left in use from memory that the allocator only kept.
in_use() {
    awk '/^Memory given back: / && match($0, /[0-9.]+ in use/) { used = substr($0, RSTART, RLENGTH) + 0 }
        END { print int(used) }' "$game_log"
}

# The sound library mixes into nothing, as on a machine with no sound card.
XDG_DATA_HOME=$folder/data XDG_STATE_HOME=$folder/state ALSOFT_DRIVERS=null "$build/vkz" >"$game_log" 2>&1 &
readonly pid=$!
# Not once its end is known: its pid may be another process's by then.
trap '[[ -n $ended ]] || kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 180 xdotool search --sync --name '^VKZ$' | head -n 1) || fail "no window opened within three minutes"
xdotool windowfocus --sync "$window"
await "The benchmark chose|Shown Consent$" "the benchmark's choice or the consent"
if [[ $matched == *"benchmark chose"* ]]; then
    xdotool key Return
    await "Shown Consent$" "the consent"
fi
xdotool key Return
await "Shown MainMenu$" "the main menu"
until_logged "Shown SelectDriver$" "the choice of rider" xdotool key Return

menu=() riding=()
for ((race = 1; race <= races; ++race)); do
    started=$SECONDS
    # From the choice of rider, where a race that was quit comes back to: the rider on show, the circuit so many pages
    # on from the first, and the rules as they stand.
    until_logged "Shown SelectTrack$" "the choice of circuit" xdotool key Return
    for ((page = 0; page < (race - 1) % circuits; ++page)); do
        until_logged "^SelectTrack offers its way on$" "the next circuit" xdotool key Right
    done
    until_logged "Shown RaceSummary$" "the rules" xdotool key Return
    until_logged "LoadTransitionScene Started" "the way to the circuit" xdotool key Return
    await "Activation Completed for tracks/" "the circuit's scene"
    circuit=${matched##*tracks/}
    circuit=${circuit%%/*}
    await "Shown StartingGrid$" "the starting grid"
    until_logged "Cut scene .* plays" "the flight over the grid" xdotool key Return
    until_logged "Game state Semaphore$" "the start procedure" xdotool key Return # the flight is cut short
    xdotool keydown Up
    await "Game state Race$" "the start of the race"
    # Ridden until the bike is well under way, as the pause tells.
    paused_speed=0 pauses=0 riding[race]=
    while ((${paused_speed%.*} < 60)); do
        pause
        now=$(resident)
        [[ -n ${riding[race]} ]] && ((riding[race] <= now)) || { riding[race]=$now riding_in_use=$(in_use); }
        resume
        ((++pauses))
    done
    xdotool keyup Up
    # Quit, from the pause, and yes. The pause's Quit is clicked where the pause shows it at this size, since the keys'
    # moves between its buttons are told nowhere.
    pause
    until_logged "Shown DialogPopup$" "the question whether to quit" xdotool mousemove 640 462 click 1
    until_logged "Activation Starting for scenes/menu" "the way back to the menu" xdotool key Return
    await_all "the menu again" "Shown SelectDriver$" "^SelectDriver offers its way on$"
    menu[race]=$(resident)
    echo "windowed-session: race $race at $circuit: ${riding[race]} MiB riding ($riding_in_use in use)," \
        "${menu[race]} MiB in the menu after ($(in_use) in use once the race was unloaded); $pauses pauses to 60 km/h," \
        "$((SECONDS - started)) s"
done

grep -n "^error: " "$game_log" && fail "the game logged errors"
# The least of each compared race's figure and those of the compared races beside it, one a line.
lows() {
    local -n figures=$1
    local race low
    for ((race = first_compared; race <= races; ++race)); do
        low=${figures[race]}
        ((race == first_compared || figures[race - 1] >= low)) || low=${figures[race - 1]}
        ((race == races || figures[race + 1] >= low)) || low=${figures[race + 1]}
        echo "$low"
    done
}
# The median of the slopes between every two of the lines, in MiB a race.
growth() {
    awk '{ low[NR] = $1 } END { for (a = 1; a < NR; ++a) for (b = a + 1; b <= NR; ++b) print (low[b] - low[a]) / (b - a) }' |
        sort -g | awk '{ slope[NR] = $1 } END { if (NR) printf "%.1f", (slope[int((NR + 1) / 2)] + slope[int(NR / 2) + 1]) / 2 }'
}
grown=()
for figure in menu riding; do
    declare -n figures=$figure
    slope=$(lows "$figure" | growth)
    [[ -n $slope ]] || fail "$figure: no figures to compare"
    echo "windowed-session: $figure: ${figures[*]:first_compared} MiB in races $first_compared to $races," \
        "$slope MiB a race"
    awk -v slope="$slope" -v most="$most_growth" 'BEGIN { exit !(slope <= most) }' || grown+=("$figure by $slope")
done
((${#grown[@]} == 0)) || fail "more than $most_growth MiB a race: ${grown[*]}"
echo "windowed-session: passed in $SECONDS s"

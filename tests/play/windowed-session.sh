#!/usr/bin/env bash
# Twelve quick races one after another in one windowed session, as a player rides them by keys: the three circuits in
# turn, each ridden a while with the throttle held and then quit from the pause. The game's memory back in the menu
# after the last three races is within a few MiB of what it was after races 3 to 5, when every circuit has been raced
# once and what the game keeps between races is there; so is its memory while riding, each circuit once in either
# three. The game's log and the figures stay in the folder, for a look when it fails.
# usage: windowed-session.sh BUILD_FOLDER [FOLDER]
set -euo pipefail

build=$(realpath "$1")
folder=$(realpath -m "${2:-$build/windowed-session}")
readonly build folder
readonly races=12 circuits=3 first_compared=3
# How far the last three races' mean may lie above that of races 3 to 5, in MiB. A single figure varies by tens of MiB
# from race to race with where the allocators' pools happen to lie (268 to 360 in the menu in one session), while a
# race that left 8 MiB behind would add 56 between the two.
readonly most_growth=24

if [[ -z ${SESSION_DISPLAY_READY:-} ]]; then
    rm -rf "$folder"
    mkdir -p "$folder/data" "$folder/state"
    SESSION_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$(realpath "$0")" "$build" "$folder"
fi

fail() {
    echo "windowed-session: $*" >&2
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

# The sound library mixes into nothing, as on a machine with no sound card.
XDG_DATA_HOME=$folder/data XDG_STATE_HOME=$folder/state ALSOFT_DRIVERS=null "$build/vkz" >"$game_log" 2>&1 &
readonly pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 60 xdotool search --sync --name '^VKZ$' | head -n 1) || fail "no window opened"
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
    paused_speed=0 pauses=0
    while ((${paused_speed%.*} < 60)); do
        pause
        resume
        ((++pauses))
    done
    riding[race]=$(resident)
    xdotool keyup Up
    # Quit, from the pause, and yes. The pause's Quit is clicked where the pause shows it at this size, since the keys'
    # moves between its buttons are told nowhere.
    pause
    until_logged "Shown DialogPopup$" "the question whether to quit" xdotool mousemove 640 462 click 1
    until_logged "Activation Starting for scenes/menu" "the way back to the menu" xdotool key Return
    await_all "the menu again" "Shown SelectDriver$" "^SelectDriver offers its way on$"
    menu[race]=$(resident)
    echo "windowed-session: race $race at $circuit: ${riding[race]} MiB riding, ${menu[race]} MiB in the menu after;" \
        "$pauses pauses to 60 km/h, $((SECONDS - started)) s"
done

grep -n "^error: " "$game_log" && fail "the game logged errors"
# The mean of three races from the first, in MiB.
mean_of_three() {
    local -n figures=$1
    echo $(((figures[$2] + figures[$2 + 1] + figures[$2 + 2]) / 3))
}
for figure in menu riding; do
    early=$(mean_of_three "$figure" "$first_compared")
    late=$(mean_of_three "$figure" $((races - 2)))
    ((late <= early + most_growth)) ||
        fail "$figure: $late MiB in races $((races - 2)) to $races against $early in races $first_compared to $((first_compared + 2))"
    echo "windowed-session: $figure: $early MiB in races $first_compared to $((first_compared + 2)), $late in the last three"
done
echo "windowed-session: passed in $SECONDS s"

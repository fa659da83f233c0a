#!/usr/bin/env bash
# The programs end with 0 after a normal end and never after a failure: vkz-server stopped by a signal and refusing
# what it cannot serve, vkz-bake refusing what it cannot bake, the game refusing to start without a display.
# usage: exit-codes.sh BUILD_FOLDER
set -uo pipefail

readonly build=$1
work=$(mktemp -d)
readonly work
servers=()
cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
failures=0

# expect success|failure WHAT COMMAND...
expect() {
    local want=$1 what=$2
    shift 2
    timeout 60 "$@" >"$work/out" 2>&1
    local status=$?
    if [[ $want == success && $status -ne 0 ]] || [[ $want == failure && ($status -eq 0 || $status -eq 124) ]]; then
        echo "FAILED: $what ended with $status"
        sed 's/^/    /' "$work/out" | tail -n 20
        failures=$((failures + 1))
    else
        echo "ok: $what ended with $status"
    fi
}

# The port that the server logging to this file answers at, once it does.
port_of() {
    for _ in $(seq 100); do
        if grep -q 'answers at' "$1"; then
            sed -nE 's/.*answers at http:\/\/[^:]+:([0-9]+).*/\1/p' "$1"
            return 0
        fi
        sleep 0.1
    done
}

# vkz-server
expect failure "vkz-server without arguments" "$build/vkz-server"
expect failure "vkz-server with an unknown option" "$build/vkz-server" --data "$work/state" --colour red
touch "$work/a-file"
expect failure "vkz-server whose data folder is a file" "$build/vkz-server" --data "$work/a-file/state" --port 0
expect failure "vkz-server without its content" "$build/vkz-server" --data "$work/state" --port 0 --content "$work/none"
for port in abc 0x10 -1 65536 12ab ""; do
    expect failure "vkz-server on port '$port'" "$build/vkz-server" --data "$work/state" --port "$port"
done

"$build/vkz-server" --data "$work/first" --port 0 >"$work/first.log" 2>&1 &
servers+=($!)
port=$(port_of "$work/first.log")
if [[ -z $port ]]; then
    echo "FAILED: vkz-server did not start"
    cat "$work/first.log"
    failures=$((failures + 1))
else
    expect failure "vkz-server on a port already taken" "$build/vkz-server" --data "$work/second" --port "$port"
    # A call answered, so that the server holds a closed connection on its port when it stops.
    curl -s -o /dev/null -X POST --data '{}' "http://127.0.0.1:$port/backend/GetTime" || true
    kill -TERM "${servers[0]}"
    wait "${servers[0]}"
    status=$?
    servers=() # its pid may be another process's by the end
    if ((status != 0)); then
        echo "FAILED: vkz-server stopped by a signal ended with $status"
        failures=$((failures + 1))
    else
        echo "ok: vkz-server stopped by a signal ended with 0"
    fi
    "$build/vkz-server" --data "$work/first" --port "$port" >"$work/again.log" 2>&1 &
    servers+=($!)
    if [[ $(port_of "$work/again.log") != "$port" ]]; then
        echo "FAILED: vkz-server restarted could not take its port $port again"
        cat "$work/again.log"
        failures=$((failures + 1))
    else
        echo "ok: vkz-server restarted took its port again at once"
    fi
fi

# vkz-bake
expect failure "vkz-bake without arguments" "$build/vkz-bake"
mkdir -p "$work/empty"
expect failure "vkz-bake of a folder without data" "$build/vkz-bake" "$work/empty" "$work/baked"
mkdir -p "$work/broken/data/settings"
printf 'class: Nothing\nassets:\n  A: {x: [1,\n' >"$work/broken/data/settings/broken.yaml"
expect failure "vkz-bake of data that it cannot bake" "$build/vkz-bake" "$work/broken" "$work/baked"

# vkz: without a display it cannot start, and says so
expect failure "vkz without a display" env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$work/data" \
    XDG_STATE_HOME="$work/state-home" "$build/vkz"

((failures == 0))

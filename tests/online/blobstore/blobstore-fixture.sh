#!/usr/bin/env bash
# Starts or stops the blob store engine (Azurite, installed here by scripts/setup) for a test
# run or the demo.
#   blobstore-fixture.sh start DIR CERT KEY [DATA]   starts azurite-blob on a free port of
#       127.0.0.1 over TLS with CERT and KEY, in memory (or keeping its files in DATA), waits
#       for its "listens" line; DIR then holds port and pid.
#   blobstore-fixture.sh stop DIR                     stops it by its PID.
set -euo pipefail

command=$1
dir=$2
here="$(cd "$(dirname "$0")" && pwd)"

if [ "$command" = stop ]; then
    if [ -f "$dir/pid" ]; then
        kill "$(cat "$dir/pid")" 2>/dev/null || true
        rm -f "$dir/pid"
    fi
    exit 0
fi

cert=$3
key=$4
data=${5:-}
engine="$here/node_modules/.bin/azurite-blob"
if [ ! -x "$engine" ]; then
    echo "the blob store engine is not installed: run scripts/setup" >&2
    exit 1
fi
if [ -f "$dir/pid" ]; then
    kill "$(cat "$dir/pid")" 2>/dev/null || true
fi
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"

storage=(--inMemoryPersistence)
if [ -n "$data" ]; then
    mkdir -p "$data"
    storage=(--location "$data")
fi
# The log is made before the engine starts: the engine's own redirection runs in
# the child, which a loaded machine may start after the first read below.
: > blobstore.log
# Without --disableTelemetry the engine tries to reach an outside host.
setsid "$engine" --blobHost 127.0.0.1 --blobPort 0 "${storage[@]}" --disableTelemetry \
    --cert "$cert" --key "$key" > blobstore.log 2>&1 < /dev/null &
echo $! > pid
for _ in $(seq 1 600); do          # up to a minute on a loaded machine
    port=$(sed -n 's/.*listens on https:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' blobstore.log)
    if [ -n "$port" ]; then
        echo "$port" > port
        exit 0
    fi
    kill -0 "$(cat pid)" 2>/dev/null || break
    sleep 0.1
done
echo "the blob store engine did not start:" >&2
cat blobstore.log >&2
exit 1

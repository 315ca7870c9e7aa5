#!/usr/bin/env bash
# Starts or stops the account service stand-in for a test run.
#   standin-fixture.sh start DIR STANDIN [SEED [LATEST]]   makes a CA and a server certificate for
#       127.0.0.1 with openssl, the media folder, starts STANDIN in the background and waits
#       for its port; DIR then holds ca.pem, port and pid.
#   standin-fixture.sh stop DIR                   stops the stand-in by its PID.
set -euo pipefail

command=$1
dir=$2

if [ "$command" = stop ]; then
    if [ -f "$dir/pid" ]; then
        kill "$(cat "$dir/pid")" 2>/dev/null || true
        rm -f "$dir/pid"
    fi
    exit 0
fi

standin=$3
seed=${4:-tests}
latest=()
[ -n "${5:-}" ] && latest=(--latest-version "$5")
for running in "$dir/pid" "$dir/blobstore/pid"; do
    if [ -f "$running" ]; then
        kill "$(cat "$running")" 2>/dev/null || true
    fi
done
rm -rf "$dir"
mkdir -p "$dir/media/downloads" "$dir/media/marqueeimages" "$dir/media/qmktv"
cd "$dir"

openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3 \
    -subj "/CN=Quillmark stand-in test authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj "/CN=127.0.0.1" \
    2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
    > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem \
    -days 3 -extfile server.ext 2>/dev/null
chmod 600 ca.key server.key

# Media: one sample project file (the fourth sample has none: its download answers 404),
# a banner picture (the webinar's), a video with its thumbnail, a rich-text chapter and the update page.
printf 'SQLite format 3\0' > "media/downloads/Harbour Lights.qmk"
printf 'sample' > "media/downloads/The Long Winter.qmk"
printf 'sample' > "media/downloads/Night Shift.qmk"
: > media/downloads/Empty.qmk
printf 'video' > media/downloads/Quillmark!4macTour.mp4
printf 'video' > media/qmktv/welcome.mp4
echo 'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEklEQVR42mP4z8DAAMJAAkgBAB/vA/2BQSqGAAAAAElFTkSuQmCC' \
    | base64 -d > media/qmktv/welcome.png
cp media/qmktv/welcome.png media/marqueeimages/webinar.png
printf '<html><body>A new version is ready. <a href="https://example.invalid/setup">Get it</a> You have USERVERSION.</body></html>' \
    > media/InAppMacUpdate.html
cat > media/downloads/Chapter.rtf <<'RTF'
{\rtf1\ansi{\fonttbl{\f0 Helvetica;}}\f0 Chapter \b Three\b0\par Caf\'e9}
RTF

setsid "$standin" --data "$dir" --cert server.pem --key server.key --port-file "$dir/port" \
    --seed "$seed" --blob-port-file "$dir/blobstore/port" --blob-ca "$dir/ca.pem" "${latest[@]}" > standin.log 2>&1 < /dev/null &
echo $! > pid
# A sanitized stand-in can take over ten seconds to come up on a loaded machine.
for _ in $(seq 1 600); do
    [ -s port ] && exit 0
    kill -0 "$(cat pid)" 2>/dev/null || break
    sleep 0.1
done
echo "the stand-in did not start:" >&2
cat standin.log >&2
exit 1

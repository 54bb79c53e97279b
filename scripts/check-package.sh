#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, unpacks it into a scratch root and runs
# the installed programs from there as a user of an installed system would: a new document,
# a write into and a read from the installed virtual radio, and the window until it is shown.
# The programs must find their files in the root's share/vuvaruv and write nothing but the
# user's folder and the documents they are asked to write.
#
#   scripts/check-package.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

say() { echo "check-package: $*"; }
die() {
  echo "check-package: FAILED: $*" >&2
  exit 1
}

deb="$(scripts/package.sh "$build" | tail -n 1)"
version="$(dpkg-deb -f "$deb" Version)"
say "built $deb"

# Errors fail the check; warnings and notes are shown.
lintian_rc=0
findings="$(lintian --fail-on error --display-info "$deb" 2>&1)" || lintian_rc=$?
grep -v "root privileges" <<<"$findings" || true
[ "$lintian_rc" -eq 0 ] || die "lintian reports errors"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/vuvaruv-package-check.XXXXXX")"
radio_pid=""
cleanup() {
  if [ -n "$radio_pid" ]; then kill "$radio_pid" 2>/dev/null || true; fi
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

root="$scratch/root"
home="$scratch/home"
work="$scratch/work"
runtime="$scratch/runtime"
notes="$scratch/notes" # this script's own files
dpkg -x "$deb" "$root"
mkdir -p "$home" "$work" "$runtime" "$notes"
chmod 755 "$scratch"
chmod 700 "$runtime"

# As installed, the program folder belongs to root and its user cannot write it. Root can
# write anything, so as root the programs run as nobody; otherwise the root is made read-only.
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  chown -R 65534:65534 "$home" "$work" "$runtime"
else
  chmod -R a-w "$root"
fi

# The software-centre entry: errors fail, the note that its id is not a reverse domain name
# may remain.
metainfo="$root/usr/share/metainfo/vuvaruv.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$notes/appstream.txt" 2>&1 || true
if grep -q '^E:' "$notes/appstream.txt"; then
  cat "$notes/appstream.txt"
  die "the metainfo file is not valid"
fi
grep -q "<release version=\"$version\"" "$metainfo" || die "the metainfo names no release $version"

# The document type, compiled as the system's trigger compiles it: documents must map to it.
update-mime-database "$root/usr/share/mime" >/dev/null 2>"$notes/mime.txt" ||
  die "the document type does not compile: $(cat "$notes/mime.txt")"
grep -qx '40:application/x-vuvaruv-document:\*\.dat' "$root/usr/share/mime/globs2" ||
  die "*.dat documents do not map to the program's type"

snapshot() { (cd "$root" && find . -printf '%M %s %p\n' | sort && find . -type f -exec sha256sum {} + | sort); }
snapshot >"$notes/before"

# The installed programs, with a fresh user and nothing from the caller's environment. A
# command line rather than a function: started in the background, $! is then the program.
installed=("${run_as[@]}" env -i HOME="$home" PATH="$root/usr/bin:/usr/bin:/bin" LANG=C.UTF-8
  XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen)

for program in vuvaruv vuvaruv-cli vuvaruv-radio; do
  [ -x "$root/usr/bin/$program" ] || die "the package has no /usr/bin/$program"
  shown="$("${installed[@]}" timeout 30 "$program" --version 2>&1)" || die "$program --version failed: $shown"
  [ "$shown" = "$program $version" ] || die "$program --version says '$shown', not '$program $version'"
done
say "--version: $version"

"${installed[@]}" timeout 30 vuvaruv-cli new "$work/new.dat" || die "vuvaruv-cli new"
[ "$(stat -c %s "$work/new.dat")" -eq 8221 ] || die "new.dat is not a document"
[ -s "$work/new.NVD" ] || die "new.dat has no companion file"
"${installed[@]}" timeout 30 vuvaruv-cli show "$work/new.dat" >"$work/new.txt" || die "vuvaruv-cli show"
grep -q '^Channels: [1-9]' "$work/new.txt" || die "the new document shows no channels: $(cat "$work/new.txt")"
say "new and show: $(grep '^Model' "$work/new.txt")"

# The virtual radio, registered as a numbered port in the user's folder.
"${installed[@]}" vuvaruv-radio --register --image "$work/radio.img" >"$work/radio.out" 2>"$work/radio.err" &
radio_pid=$!
for _ in $(seq 100); do
  [ "$(wc -l <"$work/radio.out")" -ge 2 ] && break
  kill -0 "$radio_pid" 2>/dev/null || die "vuvaruv-radio stopped: $(cat "$work/radio.err")"
  sleep 0.1
done
port="$(sed -n 's/^COM\([0-9][0-9]*\)$/\1/p' "$work/radio.out")"
[ -n "$port" ] || die "vuvaruv-radio registered no port: $(cat "$work/radio.out" "$work/radio.err")"
[ -L "$home/.config/Vuvaruv/ports/com$port" ] || die "port $port is not in the user's folder"

"${installed[@]}" timeout 60 vuvaruv-cli write --port "$port" "$work/new.dat" --yes || die "write to the virtual radio"
"${installed[@]}" timeout 60 vuvaruv-cli read --port "$port" "$work/read.dat" --yes || die "read from the virtual radio"
"${installed[@]}" timeout 30 vuvaruv-cli show "$work/read.dat" >"$work/read.txt" || die "vuvaruv-cli show of the read document"
diff -u "$work/new.txt" "$work/read.txt" || die "the document read back differs from the one written"
kill "$radio_pid"
wait "$radio_pid" || true
radio_pid=""
[ "$(stat -c %s "$work/radio.img")" -eq 4096 ] || die "the virtual radio kept no memory image"
say "write and read through port COM$port: the channel table came back unchanged"

# The window, once for a new user and once opening a document, until it is shown.
for document in "" "$work/read.dat"; do
  out="$("${installed[@]}" VUVARUV_QUIT_WHEN_SHOWN=1 timeout 60 vuvaruv ${document:+"$document"} 2>&1)" ||
    die "vuvaruv $document: $out"
  grep -qx shown <<<"$out" || die "vuvaruv $document showed no window: $out"
done
say "the window was shown"

snapshot >"$notes/after"
diff -u "$notes/before" "$notes/after" || die "the programs changed the installed files"
[ -d "$home/.config/Vuvaruv" ] || die "nothing was kept in the user's folder"
strays="$(cd "$scratch" && find . -mindepth 1 -maxdepth 1 ! -name root ! -name home ! -name work \
  ! -name runtime ! -name notes)"
[ -z "$strays" ] || die "files written outside the user's folder: $strays"
say "the installed files are unchanged; the user's folder holds: $(cd "$home/.config/Vuvaruv" && find . -type f | sort | tr '\n' ' ')"
say "passed"

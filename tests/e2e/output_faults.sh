#!/usr/bin/env bash
# Output faults on a small tmpfs: a full disk at every point of an
# incremental run over a change of month, and a read-only output folder.
# A failed run must exit with status 2, say what failed, keep the previous
# state and lose no earlier file; the same command again once the fault is
# mended must leave exactly the files of a run that never failed.
#
# Usage: output_faults.sh <tallyrook binary>
# Needs a private mount namespace and the right to mount (root); exits 77,
# which ctest counts as skipped, where they are not to be had.
set -u
bin=$(realpath "$1")

if [ "${TALLYROOK_IN_NAMESPACE:-}" != 1 ]; then
    unshare --mount --propagation private true 2>/dev/null || { echo "no mount namespace"; exit 77; }
    TALLYROOK_IN_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

work=$(mktemp -d /tmp/tallyrook-faults-XXXXXX) || exit 1
fs=$work/fs    # the small tmpfs
site=$fs/site  # the output folder on it
trap 'umount "$fs" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$fs"
mount -t tmpfs -o size=1m tmpfs "$fs" 2>/dev/null || { echo "cannot mount a tmpfs"; exit 77; }

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Record i of April 2002 (month 4) or May 2002 (month 5): a few hosts, URLs,
# referrers with search strings, agents and a user, so that every table,
# full list and dump has rows.
record() {
    local i=$1 month=$2
    local hosts=(a.example.com b.example.de 10.0.0.7 c.example.fr d.example.org)
    local urls=(/index.html /news.html /logo.gif /docs/guide.html /cgi-bin/find.cgi)
    local refs=(- "http://www.google.com/search?q=cheap+flights" http://www.example.net/links.html)
    local agents=("Mozilla/4.0 (compatible; MSIE 5.5)" Lynx/2.8 Wget/1.8)
    local mname=Apr
    [ "$month" = 5 ] && mname=May
    local s=$((9 * 3600 + i * 37 * 60))
    printf '%s - %s [%02d/%s/2002:%02d:%02d:%02d +0000] "GET %s HTTP/1.0" 200 %d "%s" "%s"\n' \
        "${hosts[$(((i / 3 + i % 2) % 5))]}" "$([ $((i % 4)) = 0 ] && echo alice || echo -)" \
        $((1 + s / 86400)) "$mname" $((s / 3600 % 24)) $((s / 60 % 60)) $((i % 60)) \
        "${urls[$(((i * 7 + i / 5) % 5))]}" $((1000 + 37 * i)) "${refs[$((i % 3))]}" \
        "${agents[$((i % 3))]}"
}
for i in $(seq 0 39); do record "$i" 4; done >"$work/one"
{ for i in $(seq 40 69); do record "$i" 4; done; for i in $(seq 0 29); do record "$i" 5; done; } >"$work/two"
printf 'DumpURLs yes\nDumpSites yes\nAllURLs yes\nAllSites yes\nTopURLs 2\nTopSites 2\n' >"$work/conf"

# Runs the program in the folder given with the options given; the status in
# $status, standard error in $err.
run() {
    local dir=$1
    shift
    err=$(cd "$dir" && TZ=UTC "$bin" -c "$work/conf" -n www.example.com "$@" 2>&1 >/dev/null)
    status=$?
}

# Two files are the same when they differ at most in the pages' time of
# generation.
same_file() {
    case $1 in
    *.html) cmp -s <(grep -v Generated "$1") <(grep -v Generated "$2") ;;
    *) cmp -s "$1" "$2" ;;
    esac
}

# The folder holds exactly the files of the reference folder, alike.
same_folder() {
    local dir=$1 ref=$2 what=$3 name
    if [ "$(ls -A "$dir")" != "$(ls -A "$ref")" ]; then
        fail "$what: files $(ls -A "$dir" | tr '\n' ' ')instead of $(ls -A "$ref" | tr '\n' ' ')"
        return
    fi
    for name in $(ls -A "$ref"); do
        same_file "$dir/$name" "$ref/$name" || fail "$what: $name differs"
    done
}

# The reference: both runs without a fault.
mkdir "$work/ref1" "$work/ref2"
run "$work/ref1" -p -q "$work/one"
[ "$status" = 0 ] || fail "reference run one: status $status: $err"
cp -a "$work/ref1/." "$work/ref2/"
run "$work/ref2" -p -q "$work/two"
[ "$status" = 0 ] || fail "reference run two: status $status: $err"

# A full disk: the tmpfs is filled to leave `free` pages, for every number of
# pages from none to enough for the whole run.
hit=" "
for free in $(seq 0 80); do
    rm -rf "$site" "$fs/filler"
    mkdir "$site"
    run "$site" -p -q "$work/one"
    [ "$status" = 0 ] || { fail "free $free: run one: status $status: $err"; continue; }
    rm -rf "$work/before"
    cp -a "$site" "$work/before"
    fallocate -l $((($(stat -f -c %f "$fs") - free) * 4096)) "$fs/filler"

    run "$site" -p -q "$work/two"
    if [ "$status" = 0 ]; then
        [ -z "$err" ] || fail "free $free: a run that succeeded said: $err"
        same_folder "$site" "$work/ref2" "free $free, no fault"
        break
    fi
    [ "$status" = 2 ] || fail "free $free: status $status"
    case $err in
    *"No space left on device"*) ;;
    *) fail "free $free: the reason is not given: $err" ;;
    esac
    case $err in
    *"Error: Unable to save current run data"* | *"Error: Previous run data kept, as not every output was written"*) ;;
    *) fail "free $free: no word on the state: $err" ;;
    esac
    # What failed, by kind of output.
    for failed in $(printf '%s\n' "$err" | sed -n 's/^Error: Unable to write file \([^ ]*\) (.*/\1/p; s/^Error: Unable to open file \(.*\)!$/\1/p'); do
        case $failed in
        tallyrook.current) hit="$hit state" ;;
        tallyrook.hist) hit="$hit history" ;;
        index.html) hit="$hit index" ;;
        usage_*.html) hit="$hit page" ;;
        *.png) hit="$hit chart" ;;
        *.tab) hit="$hit dump" ;;
        *.html) hit="$hit list" ;;
        esac
    done
    # The previous state stays; every other file is either its previous
    # version or its complete new one, and no temporary is left.
    cmp -s "$site/tallyrook.current" "$work/before/tallyrook.current" ||
        fail "free $free: the state file was changed"
    for name in $(ls -A "$work/before"); do
        [ -e "$site/$name" ] || fail "free $free: $name was lost"
    done
    for name in $(ls -A "$site"); do
        if [ -e "$work/before/$name" ] && same_file "$site/$name" "$work/before/$name"; then continue; fi
        if [ -e "$work/ref2/$name" ] && same_file "$site/$name" "$work/ref2/$name"; then continue; fi
        fail "free $free: $name is neither its previous nor its new version"
    done

    # The fault mended, the same command again.
    rm "$fs/filler"
    run "$site" -p -q "$work/two"
    [ "$status" = 0 ] || fail "free $free: run again: status $status: $err"
    same_folder "$site" "$work/ref2" "free $free, run again"
done
for kind in state page chart list dump index history; do
    case $hit in
    *" $kind"*) ;;
    *) fail "no full disk hit the $kind" ;;
    esac
done

# A read-only output folder: nothing can be written, nothing is lost.
rm -rf "$site" "$fs/filler"
mkdir "$site"
run "$site" -p -q "$work/one"
rm -rf "$work/before"
cp -a "$site" "$work/before"
mount -o remount,ro "$fs"
run "$site" -p -q "$work/two"
[ "$status" = 2 ] || fail "read-only: status $status"
for line in "Error: Unable to open file usage_200204.html!" "Error: Unable to open file daily_usage_200205.png!" \
    "Error: Unable to open file index.html!" "Error: Unable to write history file tallyrook.hist" \
    "Error: Unable to save current run data"; do
    case $err in
    *"$line"*) ;;
    *) fail "read-only: no line '$line' in: $err" ;;
    esac
done
run "$site" -p -Q "$work/two"
[ "$status" = 2 ] || fail "read-only, -Q: status $status"
[ -z "$err" ] || fail "read-only, -Q: said $err"
same_folder "$site" "$work/before" "read-only"
mount -o remount,rw "$fs"
run "$site" -p -q "$work/two"
[ "$status" = 0 ] || fail "read-only mended: status $status: $err"
same_folder "$site" "$work/ref2" "read-only mended"

[ "$failures" = 0 ] && echo "output faults: all passed"
[ "$failures" = 0 ]

#!/bin/bash
# Makes the committed seed corpora in fuzz/seeds/<harness> from the sample log
# and hand-written lines of each log format, configuration, history and state
# file and DNS cache value. The state seeds are written by the built program
# (build/tallyrook). Fuzzing runs on a copy (fuzz/corpus/), never on the seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
c=fuzz/seeds
rm -rf $c
mkdir -p $c/line $c/config $c/gz $c/history $c/state $c/dns_record

clf='host.example.com - - [10/Oct/2001:13:55:36 -0700] "GET /a.html HTTP/1.0" 200 2326 "http://www.google.com/search?q=tallyrook+logs&x=1" "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"'
clf2='10.0.0.1 - bob [31/Oct/2001:23:59:59 +0000] "GET /docs/index.html HTTP/1.1" 304 - "-" "Opera/9.80 (Windows NT 6.1; U; en) Presto/2.10"'
clf3='a.b.example.com - alice smith [01/Nov/2001:00:00:01 +0000] "POST /cgi-bin/x.cgi?y=%41%2 HTTP/1.0" 206 99999999999 "\"quoted\" ref" "Mozilla/5.0 (X11; Linux) Gecko"'
ftp='Wed Oct 10 13:55:36 2001 1 host.example.com 2326 /pub/a.txt b _ o r user ftp 0 * c'
ftp2='Thu Nov  1 00:00:01 2001 9 10.0.0.2 - /in/b.zip b _ i a bob ftp 0 * i'
squid='1002722136.123 5 10.0.0.1 TCP_MISS/200 2326 GET http://example.com/a.html - DIRECT/1.2.3.4 text/html'
squid2='1004572801 150 h.example.com TCP_DENIED/403 0 CONNECT x.example:443 bob NONE/- -'

# Control bytes of the line harness: log type plus MangleAgents and
# GroupDomains in the first, end-of-run reports and extras in the second.
seed() { printf "\\x$(printf %02x "$1")\\x$(printf %02x "$2")"; }
n=0
for b0 in 0 3 6 9 12 15 18 36 54 57 72; do
    for b1 in 0 1 3 7 15; do
        { seed $b0 $b1; printf '%s\n%s\n%s\n' "$clf" "$clf2" "$clf3"; } > $c/line/clf-$b0-$b1
        { seed $((b0 + 1)) $b1; printf '%s\n%s\n' "$ftp" "$ftp2"; } > $c/line/ftp-$b0-$b1
        { seed $((b0 + 2)) $b1; printf '%s\n%s\n' "$squid" "$squid2"; } > $c/line/squid-$b0-$b1
        n=$((n + 3))
    done
done
# Stretches of the sample log, two months: every tenth run of 60 lines.
tmp=$(mktemp -d)
split -l 60 -d -a 3 sample/access_log "$tmp/lines-"
for f in "$tmp"/lines-*0; do
    b=$(basename "$f")
    { seed 54 1; cat "$f"; } > $c/line/sample-$b
    cp "$f" $c/gz/sample-$b
done
{ seed 0 1; head -c 9000 sample/access_log | tail -n 2; tail -n 3 sample/access_log; } > $c/line/sample-months
{ seed 0 0; printf 'format=%%Ses->client.ip%%\n%s\n' "$clf"; } > $c/line/netscape
# Broken lines among good ones (the sample log has none).
{ seed 0 1; printf '%s\ngarbage line without any structure\n' "$clf";
  printf '10.0.0.1 - - [31/Foo/2026:10:00:00 +0000] "GET / HTTP/1.1" 200 100 "-" "-"\n%s\n' "$clf2"; } > $c/line/broken
printf '%s\n%s\n' "$ftp" "$squid" > $c/gz/mixed
printf '\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03' > $c/gz/header-only

cat > $c/config/all <<'CONF'
# comment
OutputDir   out
LogFile     access_log
ReportTitle Usage of
HostName    www.example.com
Quiet       no
ReallyQuiet no
IgnoreHist  no
TopSites    5
TopURLs     -1
TopCountries 300
HideSite    *.example.com
GroupURL    /docs/*   Documentation
GroupSite   *.example.com	Example
SearchEngine google.  q=
IndexAlias  home.htm
PageType    php
LogType     squid
GMTTime     yes
MangleAgents 3
GroupDomains 2
DumpPath    dumps
DumpExtension csv
AllSites    yes
HTMLHead    <b>head</b>
VisitTimeout 60
Incremental no
Undefined   x
NoSuchKeyword value
CONF
printf 'TopSites\n\tTopURLs 3\nTopAgents     \r\n' > $c/config/blanks
# The sample configuration with every keyword line uncommented.
sed 's/^#\([A-Za-z]\)/\1/' sample/tallyrook.conf > $c/config/sample

printf '1 2002 700 600 32 0 1 31 220 92\n2 2002 4000000000 3999999999 33 100 2 27 230 93\n11 2001 500 400 30 1234 1 30 200 90\n' > $c/history/full
printf '4 2001 200 190 20 65.25 2 30\n0 2001 1\n13 1 1\n5 2001 10\n' > $c/history/short
# State files as the program writes them, behind the state harness's control
# byte (bit 0 charts, bit 1 dumps and full lists, bit 4 a later record): a
# month of the sample log, the same with groups and hidden items, and the
# sample's second month in two runs.
program=build/tallyrook
if [ ! -x $program ]; then
    echo "missing $program: run the normal build first" >&2
    exit 1
fi
state_of() {  # name, then the program's options; the log comes on standard input
    local name=$1 dir=$tmp/run-$1
    shift
    mkdir -p "$dir"
    (cd "$dir" && TZ=UTC "$OLDPWD/$program" -Q -p -n seed.example "$@" -) < "$tmp/log"
    printf '\x00' > $c/state/$name
    cat "$dir/tallyrook.current" >> $c/state/$name
    { printf '\x13'; cat "$dir/tallyrook.current"; } > $c/state/$name-reports
}
head -n 400 sample/access_log > "$tmp/log"
state_of month
cat > "$tmp/groups.conf" <<'CONF'
GroupSite   *.com   Commercial
GroupURL    /docs/* Documentation
GroupReferrer *google* Google
GroupAgent  Mozilla* Mozilla
HideSite    *.net
HideURL     *.gif
CONF
state_of groups -c "$tmp/groups.conf"
tail -n 300 sample/access_log > "$tmp/log"
state_of second-month
{ printf '\x00'; head -n 103 $c/state/month | tail -n +2; } > $c/state/cut-in-urls

# DNS cache values: stamp and reserved word (little-endian), the name, its
# NUL and zero padding to a multiple of 8; then damaged forms.
dns() { printf "$1" > $c/dns_record/$2; }
dns '\x00\xca\x9a\x3b\x00\x00\x00\x00host.example.com\x00\x00\x00\x00\x00\x00\x00\x00' name
dns '\x00\xca\x9a\x3b\x00\x00\x00\x00abc\x00\x00\x00\x00\x00' short-name
dns '\xff\xff\xff\xff\x01\x00\x00\x00no-terminator.example' no-nul
dns '\x00\x00\x00\x00\x00\x00\x00\x00' header-only
dns '\x00\x00\x00\x00\x00\x00\x00\x00\x00' empty-name
dns '\x00\xca\x9a\x3bxxxxbad name\twith\x01controls\x00' unusable-name
printf '\x00\xca\x9a\x3b\x00\x00\x00\x00%0200d\x00\x00\x00\x00' 7 > $c/dns_record/long-name
rm -rf "$tmp"
echo "seeds: $(ls $c/line | wc -l) line, $(ls $c/gz | wc -l) gz, $(ls $c/config | wc -l) config," \
     "$(ls $c/history | wc -l) history, $(ls $c/state | wc -l) state, $(ls $c/dns_record | wc -l) dns_record"

#!/usr/bin/env bash
# Times the file digest of the program (HashFileToHex, through bench_common)
# against `openssl dgst -sha1` on the same 1 GiB file, in alternating rounds of
# the same run, and prints the ratio of the best times (target: within 1.1).
#
#   bench/common/hash_vs_openssl.sh [build folder] [rounds]
#
# Both are timed as whole processes (wall clock and CPU = user + system); the
# benchmark's own figure for the digest alone is shown beside them. The file is
# read once before timing, so both read it from the page cache.
set -euo pipefail

build=${1:-build}
rounds=${2:-5}
bench=$build/bench/bench_common
[[ -x $bench ]] || { echo "no $bench: build the target bench_common first" >&2; exit 1; }
command -v openssl >/dev/null || { echo "openssl is not installed" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
file=$tmp/data.bin
head -c $((1 << 30)) /dev/urandom >"$file"
cat "$file" >/dev/null

# Runs a command, prints "wall cpu" in seconds; its standard output goes to $tmp/out.
timed() {
    /usr/bin/time -f '%e %U %S' -o "$tmp/time" "$@" >"$tmp/out" 2>"$tmp/err"
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$tmp/time"
}

min() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

best_ow= best_oc= best_vw= best_vc= best_inner=
for ((i = 1; i <= rounds; i++)); do
    read -r ow oc < <(timed openssl dgst -sha1 "$file")
    openssl_digest=$(awk '{ print toupper($NF) }' "$tmp/out")

    read -r vw vc < <(VOXA_BENCH_FILE=$file timed "$bench" --benchmark_filter='BM_HashFileToHex' \
        --benchmark_format=csv)
    # CSV: name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,…
    inner=$(awk -F, '/^"BM_HashFileToHex/ { printf "%.3f", $3 / 1000 }' "$tmp/out")
    our_digest=$(awk -F, '/^"BM_HashFileToHex/ { gsub(/"/, "", $8); print $8 }' "$tmp/out")

    if [[ $openssl_digest != "$our_digest" ]]; then
        echo "digests differ: openssl $openssl_digest, ours $our_digest" >&2
        exit 1
    fi
    printf 'round %d: openssl %ss wall %ss cpu | ours %ss wall %ss cpu (digest alone %ss)\n' \
        "$i" "$ow" "$oc" "$vw" "$vc" "$inner"
    best_ow=$(min "$ow" "$best_ow"); best_oc=$(min "$oc" "$best_oc")
    best_vw=$(min "$vw" "$best_vw"); best_vc=$(min "$vc" "$best_vc")
    best_inner=$(min "$inner" "$best_inner")
done

echo "digest: $openssl_digest (both)"
printf 'best of %d: openssl %ss wall, %ss cpu; ours %ss wall, %ss cpu, %ss for the digest alone\n' \
    "$rounds" "$best_ow" "$best_oc" "$best_vw" "$best_vc" "$best_inner"
awk -v ow="$best_ow" -v oc="$best_oc" -v vw="$best_vw" -v vc="$best_vc" -v vi="$best_inner" 'BEGIN {
    printf "ratio ours/openssl: %.3f wall, %.3f cpu, %.3f digest alone vs openssl wall (target <= 1.1)\n",
        vw / ow, vc / oc, vi / ow
}'

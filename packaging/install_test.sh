#!/usr/bin/env bash
# The kit installed as a Linux user installs it: cmake --install with
# DESTDIR into a temporary folder, then the installed programs used from
# there (which also shows they find what they need relative to where they
# lie, not where they were built): bosque played from the installed
# example, its solution replayed, a page made, the manual pages rendered
# without a warning and checked against vorn's own help, and bash
# completion of commands, options and games.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorn-install-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FALLO: $*" >&2
  failures=$((failures + 1))
}

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
prefix="$tmp/root/usr"

# Every file where a Debian user looks for it.
for f in bin/vorn20 bin/vorn22 bin/vorncnv bin/vistal bin/vorn bin/pcx2ppm \
  share/vorn/vornweb.htm \
  share/vorn/ejemplos/bosque/bosque share/vorn/ejemplos/bosque/bosque.tlt \
  share/vorn/ejemplos/bosque/bosque.txt share/vorn/ejemplos/bosque/bosque.sol \
  share/vorn/ejemplos/bosque/bosque.vorn share/vorn/ejemplos/bosque/claro.pcx \
  share/doc/vorn/vorn.txt share/doc/vorn/jugar.txt share/doc/vorn/copyright \
  share/doc/vorn/changelog.gz share/bash-completion/completions/vorn \
  share/man/man1/vorn.1.gz share/man/es/man1/vorn22.1.gz; do
  [[ -f "$prefix/$f" ]] || fail "no se instaló $f"
done
[[ -e "$prefix/bin/vornsetup" ]] && fail "vornsetup es del disco de distribución, no del sistema"

# Play the example where it was installed.
cd "$prefix/share/vorn/ejemplos/bosque"
out=$(printf 'xbosque\nmira\n' | "$prefix/bin/vorn22" 2>&1) || true
grep -q "Te encuentras en un claro del bosque" <<<"$out" || fail "vorn22 no juega bosque instalado: $out"
out=$("$prefix/bin/vorn" test bosque bosque.sol 2>&1) || fail "vorn test: $out"
[[ "$out" == "bosque.sol: ok" ]] || fail "vorn test dice: $out"
out=$("$prefix/bin/vorn" list 2>&1)
[[ "$out" == "bosque" ]] || fail "vorn list dice: $out"
out=$("$prefix/bin/vorn" web bosque -o "$tmp/bosque.html" 2>&1) || fail "vorn web: $out"
grep -q '<html' "$tmp/bosque.html" || fail "vorn web no escribió la página"
cd "$tmp"

# vorn list tells games from other files, reading a large file only in part.
mkdir "$tmp/juegos" && cd "$tmp/juegos"
cp "$prefix/share/vorn/ejemplos/bosque/bosque" casa
cp "$prefix/share/vorn/ejemplos/bosque/bosque.txt" casa.txt
printf '1\r\n2\r\n' >numeros
head -c 3000000 /dev/zero | tr '\0' '7' >grande
out=$("$prefix/bin/vorn" list 2>&1)
[[ "$out" == "casa" ]] || fail "vorn list en una carpeta mezclada dice: $out"
cd "$tmp"

# The manual pages render without a warning, and vorn's page lists every
# command with the usage line vorn help gives it.
for page in "$prefix"/share/man/man1/*.1.gz "$prefix"/share/man/es/man1/*.1.gz; do
  # man leaves a database file in TMPDIR: the test's own folder takes it.
  warnings=$(TMPDIR="$tmp" LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "$(basename "$page"): $warnings"
done
manual=$(zcat "$prefix/share/man/man1/vorn.1.gz" | sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g')
commands=$(LC_ALL=C.UTF-8 "$prefix/bin/vorn" help | sed -n 's/^  \([a-z]\+\) .*/\1/p')
[[ -n "$commands" ]] || fail "vorn help no lista órdenes"
for c in $commands; do
  usage=$(LC_ALL=C.UTF-8 "$prefix/bin/vorn" help "$c" | head -n 1)
  usage=${usage#Uso: }
  grep -qxF -- "$usage" <<<"$manual" || fail "vorn(1) no da el uso de $c: $usage"
done
usage=$("$prefix/bin/pcx2ppm" 2>&1 || true)
usage=${usage#pcx2ppm: uso: }
zcat "$prefix/share/man/man1/pcx2ppm.1.gz" | sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' | grep -qxF -- "$usage" ||
  fail "pcx2ppm(1) no da el uso del programa: $usage"

# Completion, as bash-completion loads it.
complete_words() {
  (
    cd "$1"
    shift
    # shellcheck disable=SC1091
    source /usr/share/bash-completion/bash_completion
    # shellcheck disable=SC1090,SC1091
    source "$prefix/share/bash-completion/completions/vorn"
    PATH="$prefix/bin:$PATH"
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    _vorn
    printf '%s\n' "${COMPREPLY[@]}" | sort
  )
}
games="$prefix/share/vorn/ejemplos/bosque"
[[ "$(complete_words "$games" vorn ch)" == "check" ]] || fail "vorn ch<Tab>: $(complete_words "$games" vorn ch)"
[[ "$(complete_words "$games" vorn map b)" == "bosque" ]] || fail "vorn map b<Tab>: $(complete_words "$games" vorn map b)"
[[ "$(complete_words "$games" vorn map --m)" == "--mostrar" ]] || fail "vorn map --m<Tab>: $(complete_words "$games" vorn map --m)"
[[ "$(complete_words "$games" vorn test "")" == "bosque" ]] || fail "vorn test <Tab>: $(complete_words "$games" vorn test "")"
grep -qx "bosque.sol" <<<"$(complete_words "$games" vorn test bosque bosque.s)" || fail "vorn test bosque bosque.s<Tab>"
[[ "$(complete_words "$games" vorn help we)" == "web" ]] || fail "vorn help we<Tab>"

((failures == 0))

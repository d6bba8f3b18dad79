#!/usr/bin/env bash
# Makes real-word lists from the packages scripts/setup.sh installs: for the
# languages that Debian ships no plain word list for, from the spell-checker
# dictionaries (expanded into their inflected forms with unmunch where it can,
# else their base forms), the words of the language's manual pages and the
# installed programs' translations; for the others, the inflected forms of
# their spell-checker dictionaries, beside Debian's word lists (which hold
# mostly base forms).
#
#   scripts/word-lists.sh [DIR]      (default: build-words; one LANGUAGE.txt each)
#
# A list already made is kept; delete the directory to make them anew.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-words}
mkdir -p "$out"

hunspell_dir=/usr/share/hunspell

# Every inflected form that the dictionary's affix rules give, in UTF-8.
expanded() {
  local charset
  charset=$(sed -n 's/^SET[[:space:]]*\([^[:space:]]*\).*/\1/p' "$hunspell_dir/$1.aff" | head -n 1)
  # unmunch cannot expand every dictionary's affix rules: it then writes
  # entries with their flags or morphological fields, which are no words.
  unmunch "$hunspell_dir/$1.dic" "$hunspell_dir/$1.aff" 2>/dev/null |
    iconv -f "${charset:-UTF-8}" -t UTF-8 -c | awk '{ print $1 }' | grep -av '[/:|]' || true
}

# At most 1,500,000 of the lines on standard input, spread evenly: some
# dictionaries expand into tens of millions of forms.
spread() {
  local all=$out/spread.tmp
  cat >"$all"
  awk -v n="$(wc -l <"$all")" 'BEGIN { step = n > 1500000 ? n / 1500000 : 1; next_line = 0 }
                               NR - 1 >= next_line { print; next_line += step }' "$all"
  rm -f "$all"
}

# The dictionary's own entries, without their affix flags and morphological
# fields.
base_forms() { tail -n +2 "$hunspell_dir/$1.dic" | cut -d/ -f1 | awk '{ print $1 }'; }

# The words of the manual pages in /usr/share/man/LANG: troff requests,
# comments and font escapes dropped, split at spaces, punctuation and digits.
manual_words() {
  find "/usr/share/man/$1" -type f -print0 2>/dev/null | xargs -0 -r zcat -f 2>/dev/null |
    grep -av '^\.\\"' | sed -E 's/^\.[A-Za-z]+//; s/\\f[A-Z1-9]//g; s/\\\(..//g; s/\\.//g' |
    tr -s ' \t\r[:punct:]0123456789' '\n' | awk 'length($0) > 1'
}

# The translated messages of the programs installed (msgstr texts of
# /usr/share/locale/LANG/LC_MESSAGES/*.mo), split into words the same way.
translated_words() {
  local mo
  for mo in /usr/share/locale/"$1"/LC_MESSAGES/*.mo; do
    if [ -f "$mo" ]; then msgunfmt "$mo" 2>/dev/null | awk '/^msgstr/ { on = 1 } /^msgid/ { on = 0 } on'; fi
  done | sed -E 's/^msgstr(\[[0-9]+\])? //; s/\\[nt]/ /g; s/%[0-9]*[a-z]//g' |
    tr -s ' \t\r[:punct:]0123456789' '\n' | awk 'length($0) > 1'
}

# Romanian is written with comma-below and with cedilla letters; keep both
# spellings, so that words also reach the ISO-8859-2 variant, which has only
# the cedilla forms.
with_cedillas() { sed -e 'p' -e 's/ș/ş/g; s/ț/ţ/g; s/Ș/Ş/g; s/Ț/Ţ/g'; }

make_list() {
  local name=$1; shift
  local file="$out/$name.txt"
  [ -s "$file" ] && return
  "$@" | LC_ALL=C sort -u > "$file.tmp"
  mv "$file.tmp" "$file"
  echo "word-lists: $file: $(wc -l < "$file") words"
}

finnish() { manual_words fi; translated_words fi; }
hungarian() { base_forms hu_HU; manual_words hu; translated_words hu; }
romanian() { { expanded ro_RO; manual_words ro; } | with_cedillas; }
russian() { expanded ru_RU; manual_words ru; }
turkish() { base_forms tr_TR; manual_words tr; translated_words tr; }

for language in finnish hungarian romanian russian turkish; do
  make_list "$language" "$language"
done

# Inflected forms for the languages with a Debian word list.
forms() { expanded "$1" | spread; }
make_list danish-forms forms da_DK
make_list dutch-forms forms nl_NL
make_list english-forms forms en_US
make_list french-forms forms fr_FR
make_list german-forms forms de_DE
make_list italian-forms forms it_IT
make_list norwegian-forms forms nb_NO
make_list portuguese-forms forms pt_PT
make_list spanish-forms forms es_ES
make_list swedish-forms forms sv_SE

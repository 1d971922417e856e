#!/usr/bin/env bash
# Drives the bash completion function as bash does (COMP_WORDS, COMP_CWORD) on partial command
# lines and checks the candidates. The monitors of --monitor come from the program itself, here
# on the simulated monitor. Usage: completamento.sh COMPLETION.bash VELARCO
set -uo pipefail
# shellcheck source=/dev/null
source "$1"
velarco=$2
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

# Each case: the words typed (the last one being completed) | the candidates, sorted.
casi=(
  "|capabilities capacita elenca get leggi list mode modo scrivi set"
  "le|leggi"
  "--js|--json"
  "--monitor 1 s|scrivi set"
  "get 0x1|0x10 0x12 0x14 0x16 0x18 0x1A"
  "get 0x10 |"
  "mode adobe|Adobe\\ RGB"
  "--json modo U|User\\ Mode\\ 1 User\\ Mode\\ 2"
  "--istantanee /nonexistent-velarco|"
  "--simula --monitor |1 av1"
  "--simula leggi --monitor a|av1"
)
errori=0
for caso in "${casi[@]}"; do
  riga=${caso%%|*} attesi=${caso#*|}
  read -ra parole <<<"$riga"
  [[ $riga == *" " || -z $riga ]] && parole+=("")
  COMP_WORDS=("$velarco" "${parole[@]}")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _velarco
  trovati=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs -r -d '\n' echo)
  if [ "$trovati" != "$attesi" ]; then
    echo "velarco $riga<TAB>: got [$trovati], expected [$attesi]"
    errori=1
  fi
done
exit "$errori"

# Completion for bash of vorn, the author's tool of VORN 2.0: its commands,
# each command's options, and game names (what "vorn list" finds in the
# working folder) where a command takes a game.

_vorn() {
  local cur prev words cword
  _init_completion || return

  local commands
  commands=$(vorn help 2>/dev/null | sed -n 's/^  \([a-z]\+\) .*/\1/p')
  if ((cword == 1)); then
    COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
    return
  fi

  local command=${words[1]}
  # The options a command takes, read from its usage line ("vorn help CMD"),
  # so they follow the program.
  local usage options
  usage=$(vorn help "$command" 2>/dev/null | head -n 1)
  options=$(grep -o -- '--\?[a-z][a-z-]*' <<<"${usage#*vorn $command}" | sort -u)

  case $prev in
    -o)
      _filedir
      return
      ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case $command in
    help)
      ((cword == 2)) && COMPREPLY=($(compgen -W "$commands" -- "$cur"))
      ;;
    list) ;;
    import)
      # FICHERO (a source) first, then the game to write.
      if ((cword == 2)); then _filedir; else COMPREPLY=($(compgen -W "$(vorn list 2>/dev/null)" -- "$cur")); fi
      ;;
    test)
      # The game first, then its transcripts.
      local n=0 i
      for ((i = 2; i < cword; i++)); do [[ ${words[i]} != -* ]] && ((n++)); done
      if ((n == 0)); then
        COMPREPLY=($(compgen -W "$(vorn list 2>/dev/null)" -- "$cur"))
      else
        _filedir
      fi
      ;;
    *)
      COMPREPLY=($(compgen -W "$(vorn list 2>/dev/null)" -- "$cur"))
      ;;
  esac
} &&
  complete -F _vorn vorn

# The layers: each folder, one CMake library texmill_<folder>, and the
# folders it uses directly (docs/architecture.md). CMakeLists.txt links each
# library with exactly these; tools/check_layers.cmake lets a folder include
# only what these lines reach, so the rule is written here and nowhere else.
# Listed bottom to top: a folder names only folders above it in this list.
set(TEXMILL_LAYERS
  "platform:"
  "kit:platform"
  "texts:platform"
  "engines:platform"
  "config:platform"
  "run_settings:engines config texts"
  "ui:kit texts config"
  "viewer:ui engines"
  "runs:ui run_settings"
  "selection:viewer"
  "settings:ui"
  "cli:run_settings kit"
  "shell:runs selection settings cli")

# Folders of the table, bottom to top, and the direct uses of each
# (texmill_uses_<folder>).
set(TEXMILL_LAYER_FOLDERS "")
foreach(entry ${TEXMILL_LAYERS})
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 folder)
  list(LENGTH parts n)
  set(uses "")
  if(n GREATER 1)
    list(GET parts 1 uses_text)
    separate_arguments(uses UNIX_COMMAND "${uses_text}")
  endif()
  foreach(used ${uses})
    list(FIND TEXMILL_LAYER_FOLDERS "${used}" below)
    if(below EQUAL -1)
      message(FATAL_ERROR "layers: ${folder} uses ${used}, which is not listed below it")
    endif()
  endforeach()
  list(APPEND TEXMILL_LAYER_FOLDERS ${folder})
  set(texmill_uses_${folder} ${uses})
endforeach()

# Everything a folder may include: its direct uses and all they reach.
function(texmill_layer_reach folder out)
  set(reach "")
  set(todo ${texmill_uses_${folder}})
  while(todo)
    list(POP_FRONT todo next)
    list(FIND reach "${next}" seen)
    if(seen EQUAL -1)
      list(APPEND reach ${next})
      list(APPEND todo ${texmill_uses_${next}})
    endif()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

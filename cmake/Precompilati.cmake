# Most of a build's time goes into parsing the same heavy headers (nlohmann-json, the standard
# containers, GoogleTest) again in every file; they are parsed once instead.
set(VELARCO_PRECOMPILATI <nlohmann/json.hpp> <string> <vector> <map> <memory> <functional>
                         <optional> <mutex>)

# velarco_precompila(TARGET [HEADER...]): the common headers and the given ones, precompiled.
# Targets asking for the same headers share one precompiled header, made for the first of them:
# they must be built with the same options (all libraries alike, all test programs alike).
function(velarco_precompila target)
  string(MD5 chiave "${ARGN}")
  get_property(primo GLOBAL PROPERTY velarco_precompilati_${chiave})
  if(primo)
    target_precompile_headers(${target} REUSE_FROM ${primo})
  else()
    target_precompile_headers(${target} PRIVATE ${VELARCO_PRECOMPILATI} ${ARGN})
    set_property(GLOBAL PROPERTY velarco_precompilati_${chiave} ${target})
  endif()
endfunction()

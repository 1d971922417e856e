# Most of a build's time goes into parsing the same heavy headers (nlohmann-json, the standard
# containers, GoogleTest) again in every file; each target parses them once instead.
set(VELARCO_PRECOMPILATI <nlohmann/json.hpp> <string> <vector> <map> <memory> <functional>
                         <optional> <mutex>)

function(velarco_precompila target)
  target_precompile_headers(${target} PRIVATE ${VELARCO_PRECOMPILATI} ${ARGN})
endfunction()

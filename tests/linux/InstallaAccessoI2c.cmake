# cmake -DBUILD=<build dir> -DDEST=<folder> -P InstallaAccessoI2c.cmake: installs the DDC bus
# access files into DEST and checks they landed where udev and systemd look.
file(REMOVE_RECURSE ${DEST})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --component accesso_i2c --prefix ${DEST}
                RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "install failed: ${esito}")
endif()
# Every rule (what is not a comment) tags only the i2c-dev nodes of display adapters' buses.
file(STRINGS ${DEST}/lib/udev/rules.d/60-velarco-i2c.rules regole REGEX "^[^#]")
if(NOT regole)
  message(FATAL_ERROR "the udev rule file holds no rule")
endif()
foreach(regola IN LISTS regole)
  if(NOT regola MATCHES "SUBSYSTEM==\"i2c-dev\", KERNEL==\"i2c-\\[0-9\\]\\*\", SUBSYSTEMS==\"pci\", ATTRS{class}==\"0x03\\?\\?\\?\\?\", TAG\\+=\"uaccess\"$")
    message(FATAL_ERROR "a udev rule gives more than display adapters' i2c-dev nodes:\n${regola}")
  endif()
endforeach()
file(STRINGS ${DEST}/lib/modules-load.d/velarco-i2c-dev.conf moduli REGEX "^[^#]")
if(NOT moduli STREQUAL "i2c-dev")
  message(FATAL_ERROR "modules-load.d file does not load i2c-dev: ${moduli}")
endif()
file(REMOVE_RECURSE ${DEST})

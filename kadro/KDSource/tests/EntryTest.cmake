# Runs kadro twice in an empty game folder and checks the logs and the settings file.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(run_kadro)
    execute_process(COMMAND "${KADRO}" WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "kadro ended with ${result}")
    endif()
endfunction()

function(expect_in file text)
    if(NOT EXISTS "${WORK_DIR}/${file}")
        message(FATAL_ERROR "${file} is missing")
    endif()
    file(READ "${WORK_DIR}/${file}" contents)
    string(FIND "${contents}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${file} lacks '${text}':\n${contents}")
    endif()
endfunction()

# A fresh folder: the generation starts at its default 1 and is advanced before use.
run_kadro()
expect_in(ZephDebug02.log "Start run ")
expect_in(ZephDebug02.log "--------- MemReport: WinMain() after CWexIniFileSystem::DeleteInstance()")
expect_in(ZephDebug02.log "End run ")
expect_in(ZephError02.log "Start run ")
expect_in(VEDUZUV.INI "DebugFileNumber=2")

# After the fifth generation comes the first again.
file(WRITE "${WORK_DIR}/VEDUZUV.INI" "[Debug]\r\nDebugFileNumber=5\r\n")
run_kadro()
expect_in(ZephDebug01.log "Start run ")
expect_in(VEDUZUV.INI "DebugFileNumber=1")

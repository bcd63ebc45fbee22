# quillet-cli's online commands as a library of their own, so the command-line program and the
# tests link the same code. Call quillet_cli_online_library() once after including this file.
function(quillet_cli_online_library)
    add_library(quillet_cli_online STATIC
        ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OnlineCommands.cpp
        ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OnlineCommands.h)
    target_include_directories(quillet_cli_online PUBLIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../..)
    target_link_libraries(quillet_cli_online PUBLIC quillet_online Qt6::Core)
    quillet_target_defaults(quillet_cli_online)
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt, in the order given, so that a layer
# can be added without touching its parent.
function(quillet_add_subdirs)
    foreach(dir ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()

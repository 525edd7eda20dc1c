# The same sources give the same program in whatever folder they are built: wherever the
# compiler records a path (__FILE__ in a message or an assertion, the debug information), the
# folder of the sources reads "." and that of the build "build", so that no path of the machine
# that built it stands in the program, and the linker's build id, a hash of the program's
# contents, follows from the sources alone. The optimised build types make the package and get
# it, as Debian's packages get -ffile-prefix-map from dpkg-buildflags; the debug builds keep
# whole paths, by which the tests find their sources and a debugger its files.
# (The resources' times, the other thing that would differ, are kept out of the program where
# they are compiled: GEARMOD_RCC_OPTIONS in CMakeLists.txt.)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    # Of two maps that match, the compiler takes the one given last: the build folder may lie
    # inside the sources' (build/release).
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

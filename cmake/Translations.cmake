# The program's texts in other languages. Each language has its file of translations in the
# tree, translations/gearmod_<language>.ts, which Qt's lupdate writes from the sources and the
# translators fill in (Qt Linguist, or any editor). The build makes each into a .qm with Qt's
# lrelease and embeds it in the program, under ":/i18n/gearmod_<language>.qm"; the program
# loads the one of the desktop's language at start (src/app/look/Translation.cpp).
#
#   cmake --build --preset dev --target update_translations
#
# brings the .ts files up to date with the sources: new texts come in unfinished, changed ones
# keep their old translation as unfinished, and vanished ones stay for the translators to reuse.
# The build never runs it, so that a build leaves the tree as it was.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

set(GEARMOD_LANGUAGES cs)
set(GEARMOD_TS_FILES "")
foreach(language IN LISTS GEARMOD_LANGUAGES)
    list(APPEND GEARMOD_TS_FILES ${PROJECT_SOURCE_DIR}/translations/gearmod_${language}.ts)
endforeach()

# The texts live in the sources of the program's own targets below src/: tr() in the classes
# of the window, QT_TRANSLATE_NOOP in its tables, GM_TEXT in the engine, which lupdate reads as
# QT_TRANSLATE_NOOP. Without source locations in the .ts a line moved in the sources leaves the
# file as it is. The headers are read from src/, as the compiler reads them, so that lupdate
# knows each class's namespace: the context of tr() is the class's whole name.
set(GEARMOD_TRANSLATED_SOURCES "")
foreach(target gearmod_number_text gearmod_engine gearmod_path_drawing gearmod_app gearmod)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        if(source MATCHES "^src/")
            list(APPEND GEARMOD_TRANSLATED_SOURCES ${PROJECT_SOURCE_DIR}/${source})
        endif()
    endforeach()
endforeach()
set(GEARMOD_LUPDATE_OPTIONS -locations none -tr-function-alias QT_TRANSLATE_NOOP+=GM_TEXT
                            -source-language en)
qt_add_lupdate(gearmod_app TS_FILES ${GEARMOD_TS_FILES} SOURCES ${GEARMOD_TRANSLATED_SOURCES}
               INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/src OPTIONS ${GEARMOD_LUPDATE_OPTIONS})
# The same reading for the check of finished translations (tests/translations), which runs
# lupdate into a copy of each .ts: the sources as lupdate takes a list of them, one a line.
list(JOIN GEARMOD_TRANSLATED_SOURCES "\n" sources)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/translations/sources.lst CONTENT "${sources}\n")

# The .qm files, made by the build and embedded in the program. Like the pictures, without the
# times that newer formats of the resource compiler would write into the program.
set_source_files_properties(${GEARMOD_TS_FILES} PROPERTIES
                            OUTPUT_LOCATION ${PROJECT_BINARY_DIR}/translations)
qt_add_lrelease(gearmod_app TS_FILES ${GEARMOD_TS_FILES} QM_FILES_OUTPUT_VARIABLE GEARMOD_QM_FILES
                OPTIONS -silent)
qt_add_resources(gearmod_app gearmod_translations PREFIX "/i18n"
                 BASE ${PROJECT_BINARY_DIR}/translations FILES ${GEARMOD_QM_FILES}
                 OPTIONS ${GEARMOD_RCC_OPTIONS})

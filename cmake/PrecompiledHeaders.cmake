# Precompiled headers. The Qt, GoogleTest and standard headers that nearly every file includes
# are compiled once per kind of target, by a small library of their own, and every target of
# that kind reuses the result (REUSE_FROM). GCC takes a precompiled header only where the
# macros it was made with are defined alike, so each kind is one set of Qt modules: data
# (QtCore and QtGui), widgets (and QtWidgets), and the tests' two kinds with GoogleTest. A target
# with more Qt modules than its kind still reuses it: the other modules' macros do not occur in
# these headers. -Winvalid-pch (CMake adds it) names any file that compiles without it.
# ccache caches the making of each header too, so a clone in another folder gets the same header
# back and every file that starts from it is served as well.
option(QM_PCH "Precompile the common Qt, GoogleTest and standard headers" ON)

# Only headers of other projects: a header of ours here would rebuild everything when it
# changes, and its own includes could be left out unnoticed.
set(qm_pch_standard <algorithm> <array> <cmath> <functional> <map> <memory> <optional>
    <utility> <vector>)
set(qm_pch_data ${qm_pch_standard} <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
    <QList> <QObject> <QPointer> <QSet> <QString> <QStringList> <QUuid> <QColor> <QImage>)
set(qm_pch_widgets ${qm_pch_data} <QAction> <QApplication> <QLabel> <QLineEdit> <QMenu>
    <QMouseEvent> <QPainter> <QPushButton> <QVBoxLayout> <QWidget>)

# qm_add_pch(NAME LIBS ... HEADERS ...): the library that compiles the headers with the flags
# of LIBS, for the targets of that kind to reuse.
function(qm_add_pch name)
    cmake_parse_arguments(ARG "" "" "LIBS;HEADERS" ${ARGN})
    if(NOT QM_PCH)
        return()
    endif()
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# qm_use_pch(TARGET PCH): TARGET's files start from the headers of PCH.
function(qm_use_pch target pch)
    if(QM_PCH)
        target_precompile_headers(${target} REUSE_FROM ${pch})
    endif()
endfunction()

# ccache takes files that start from a precompiled header only when it may ignore the macros
# and time macros it cannot see in them, and the header's fresh time. Every compile through
# the launcher gets these, so that no build depends on a setting made by hand.
if(QM_PCH)
    foreach(lang C CXX)
        get_filename_component(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}" NAME)
        if(launcher STREQUAL "ccache")
            set(CMAKE_${lang}_COMPILER_LAUNCHER env
                CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                ${CMAKE_${lang}_COMPILER_LAUNCHER})
        endif()
    endforeach()
endif()

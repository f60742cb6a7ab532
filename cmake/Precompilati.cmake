# Headers parsed once a target instead of once a source file: most of a window's compile time goes
# into Qt's headers, most of a test's into GoogleTest's. A precompiled header serves only sources
# compiled with the flags it was made with, so the libraries make their own and the tests of each
# kind share the one of their kind's first test (its definitions must be a subset of each user's).

set(FISCORAMA_PCH_STD
    <algorithm> <array> <cstddef> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <utility> <vector>)
set(FISCORAMA_PCH_QT
    <QApplication> <QCheckBox> <QComboBox> <QDir> <QFile> <QGridLayout> <QGroupBox> <QKeyEvent>
    <QLabel> <QLineEdit> <QListWidget> <QPointer> <QPushButton> <QRadioButton> <QScreen> <QString>
    <QTimer> <QVBoxLayout> <QWidget>)

# fiscorama_precompila(<target> CORE|GUI|CORE_TEST|GUI_TEST)
function(fiscorama_precompila target kind)
    if(NOT FISCORAMA_PCH)
        return()
    endif()
    if(kind STREQUAL "CORE")
        target_precompile_headers(${target} PRIVATE ${FISCORAMA_PCH_STD})
    elseif(kind STREQUAL "GUI")
        target_precompile_headers(${target} PRIVATE ${FISCORAMA_PCH_STD} ${FISCORAMA_PCH_QT})
    else()
        get_property(primo GLOBAL PROPERTY FISCORAMA_PCH_${kind})
        if(primo)
            target_precompile_headers(${target} REUSE_FROM ${primo})
        elseif(kind STREQUAL "CORE_TEST")
            target_precompile_headers(${target} PRIVATE ${FISCORAMA_PCH_STD} <gtest/gtest.h>)
            set_property(GLOBAL PROPERTY FISCORAMA_PCH_${kind} ${target})
        else()
            target_precompile_headers(${target} PRIVATE ${FISCORAMA_PCH_STD} ${FISCORAMA_PCH_QT}
                                      <QTest> <gtest/gtest.h>)
            set_property(GLOBAL PROPERTY FISCORAMA_PCH_${kind} ${target})
        endif()
    endif()
endfunction()

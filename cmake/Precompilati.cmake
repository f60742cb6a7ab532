# Headers parsed once a target instead of once a source file: most of a window's compile time goes
# into Qt's headers, most of a test's into GoogleTest's. A precompiled header serves only sources
# compiled with the flags it was made with, so the window library makes its own and the tests of
# each kind share one (a test may add definitions to those it was made with, not drop any). The
# logic library has none: it includes the standard library only, which parses quickly.

set(FISCORAMA_PCH_STD
    <algorithm> <array> <cstddef> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <utility> <vector>)
set(FISCORAMA_PCH_QT
    <QApplication> <QCheckBox> <QComboBox> <QDir> <QFile> <QGridLayout> <QGroupBox> <QKeyEvent>
    <QLabel> <QLineEdit> <QListWidget> <QPointer> <QPushButton> <QRadioButton> <QScreen> <QString>
    <QTimer> <QVBoxLayout> <QWidget>)

# fiscorama_precompila(<target> GUI|CORE_TEST|GUI_TEST)
# The tests of a kind reuse the header of the kind's own target in tests/support, which is compiled
# as they are and builds nothing else first.
function(fiscorama_precompila target kind)
    if(NOT FISCORAMA_PCH)
        return()
    endif()
    if(kind STREQUAL "GUI")
        target_precompile_headers(${target} PRIVATE ${FISCORAMA_PCH_STD} ${FISCORAMA_PCH_QT})
    elseif(kind STREQUAL "CORE_TEST")
        target_precompile_headers(${target} REUSE_FROM fiscorama_pch_core_test)
    else()
        target_precompile_headers(${target} REUSE_FROM fiscorama_pch_gui_test)
    endif()
endfunction()

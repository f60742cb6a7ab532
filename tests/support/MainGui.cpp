// Entry point of the window tests: one QApplication on the offscreen platform.
#include "app/CollegaPiani.h"
#include "app/InvioSuiPulsanti.h"
#include "frame/TastiAlt.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The keyboard as the program sets it up.
    Modulo1::InstallaInvioSuiPulsanti(app);
    Modulo1::InstallaTastiAlt(app);
    // The floors joined as the program joins them.
    Modulo1::CollegaPiani();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

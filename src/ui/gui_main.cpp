/*
 * Sets up the Qt application and host, hands the shared start-up sequence a set of hooks for
 * everything visible, then runs the event loop until the program ends. The hooks work on the local
 * splash and window pointers, which stay empty until their hook has run.
 */
#include "ui/gui_main.h"

#include "engine/options.h"
#include "engine/startup.h"
#include "support/host.h"
#include "ui/artwork.h"
#include "ui/help_window.h"
#include "ui/options_dialog.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/splash_screen.h"

#include <QApplication>

#include <memory>

namespace sprucer {

int fnGuiMain(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sprucer"));
    QApplication::setWindowIcon(QIcon(fnSpruceIcon(64)));
    // Read after QApplication is built, because Qt removes the options it recognises from argc and
    // argv.
    if (argc > 1) gCommandLine = argv[1];
    app.installEventFilter(new HelpKeyFilter(&app)); // F1 anywhere

    QtHost host;
    SetHost(&host);
    std::unique_ptr<SplashScreen> splash;
    std::unique_ptr<MainWindow> window;

    StartUpHooks hooks;
    hooks.showSplash = [&] {
        splash = std::make_unique<SplashScreen>();
        splash->show();
        QCoreApplication::processEvents();
    };
    hooks.loadMainWindow = [&] { window = std::make_unique<MainWindow>(host); };
    hooks.hideSplash = [&] { splash.reset(); };
    hooks.showMainWindow = [&] {
        if (window) window->show();
    };
    hooks.firstRun = [&] {
        OptionsDialog dlg(window.get()); // OK writes the profile, user name included
        dlg.exec();
    };
    hooks.yield = [] { QCoreApplication::processEvents(); };
    sbStartUp(hooks);
    if (!window) {
        window = std::make_unique<MainWindow>(host);
        window->show();
    }
    const int rc = QApplication::exec();
    // The window was built with a reference to the host, so it goes before the host is withdrawn.
    window.reset();
    SetHost(nullptr);
    return rc;
}

} // namespace sprucer

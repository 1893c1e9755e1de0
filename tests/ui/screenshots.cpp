// Takes the README's screenshots from the real windows: the main window with no file, with
// the example project's pane, with a spruced file shown; the progress window during a run;
// the about box; the splash. Usage: ui_screenshots <output directory>.
#include "app/commands.h"
#include "engine/options.h"
#include "engine/startup.h"
#include "ui/about_box.h"
#include "ui/artwork.h"
#include "ui/kit_ui.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "ui/splash_screen.h"
#include "ui/system_info.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace sprucer;

namespace {

void sbSave(QWidget* w, const QString& dir, const QString& name) {
    // Pending layout and paint events are handled first, or the picture could show a window that
    // is not fully drawn. A failed save is only reported, and the run goes on.
    QApplication::processEvents();
    const QPixmap pm = w->grab();
    if (!pm.save(dir + QLatin1Char('/') + name)) qWarning("could not save %s", qPrintable(name));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    // The run works on copies of the examples in a directory that is removed when main ends, so
    // the source tree stays as it was.
    QTemporaryDir work;
    const QString examples = QStringLiteral(SPRUCER_SOURCE_DIR "/examples");
    for (const QString& f : QDir(examples).entryList(QDir::Files)) {
        QFile::copy(examples + QLatin1Char('/') + f, work.path() + QLatin1Char('/') + f);
    }
    sbStartUp();
    // The profile is redirected before sbGetINIInfo reads it, so the pictures don't depend on the
    // settings of whoever runs the program.
    sbSetProfileFile(work.filePath(QStringLiteral("sprucer.ini")).toStdString());
    sbGetINIInfo();
    Options.Program.Width = 0;

    // Declared before the main window, which takes it by reference, so it is destroyed after it.
    testkit::ScriptedQtHost host;
    SplashScreen splash;
    splash.show();
    sbSave(&splash, out, QStringLiteral("splash.png"));
    splash.hide();

    MainWindow win(host, false);
    win.resize(900, 640);
    win.show();
    sbSave(&win, out, QStringLiteral("main-no-file.png"));

    // The answer must be queued before the click, because an empty queue counts as a cancelled
    // dialog.
    host.files.push_back({work.filePath(QStringLiteral("INVOICES.VBP"))});
    win.mnuFileOpen_Click();
    ProjectPane* pane = win.projectPane();
    for (int i = 0; i < pane->lstProjectFiles()->count(); ++i) {
        const QString t = pane->lstProjectFiles()->item(i)->text();
        if (t.contains(QStringLiteral("MAIN")) || t.contains(QStringLiteral("UTIL"))) {
            pane->lstProjectFiles()->item(i)->setSelected(true);
        }
    }
    pane->cmdTo_Click();
    // One row is selected again purely for the picture.
    if (pane->lstProjectFiles()->count() > 0) pane->lstProjectFiles()->item(0)->setSelected(true);
    sbSave(&win, out, QStringLiteral("main-project-pane.png"));

    pane->cmdAll_Click();
    emit pane->processRequested();
    bool progressTaken = false;
    host.onProgressLabel = [&](const std::string& text) {
        // The prefix test picks the first "Sprucing - " label. The flag is set before sbSave,
        // which handles events and could bring another label in here. Fixed values for bar and
        // caption keep the picture the same from run to run.
        if (!progressTaken && text.rfind("Sprucing - ", 0) == 0) {
            progressTaken = true;
            ProgressWindow* p = host.Progress();
            p->shpProgress()->sbSetPercent(58);
            p->shpProgress()->sbSetCaption(QStringLiteral("75 Lines output"));
            sbSave(p, out, QStringLiteral("progress.png"));
        }
    };
    win.mnuProcessSpruce_Click();
    // The callback holds references to local variables, so it is dropped once the run is over.
    host.onProgressLabel = {};
    sbSave(&win, out, QStringLiteral("main-spruced.png"));

    AboutBox about(&win, fsFindSystemInfoProgram());
    about.show();
    sbSave(&about, out, QStringLiteral("about.png"));
    about.hide();

    const QImage strip = fnToolbarStrip();
    // The default scaling doesn't smooth, so each pixel becomes a sharp block of 3 by 3.
    strip.scaled(strip.width() * 3, strip.height() * 3).save(out + QStringLiteral("/toolbar-strip-3x.png"));

    // Messages were answered without being shown, so they are listed here for whoever runs the
    // program.
    for (const RecordedMessage& m : host.messages) qInfo("message [%s] %s", m.title.c_str(), m.text.c_str());
    sbCleanAll();
    return 0;
}

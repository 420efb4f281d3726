// A started application with a temporary program folder, scripted dialogs and a shell that
// also records what status panel 1 showed when a path was handed to it; helpers that wait
// for the browser page.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "running_app.h"
#include "app/application.h"
#include "app/main_window.h"
#include "preview/browser_page.h"

namespace tagloom::testing {

class RecordingShell : public ScriptedShell {
 public:
  TForm1* form = nullptr;
  QStringList panelAtOpen;  // status panel 1 at the moment of each open
  void open(const QString& pathOrUrl) override {
    ScriptedShell::open(pathOrUrl);
    panelAtOpen << (form ? form->statusText(1) : QString());
  }
};

class PreviewTest : public RunningAppTest<ScriptedDialogs, RecordingShell> {
 protected:
  // Page loads take their time in the engine's own processes.
  static constexpr int kLoadTimeout = 60000;

  TForm1* form = nullptr;

  TForm1& start() {
    form = &RunningAppTest::start();
    shell.form = form;
    return *form;
  }
  void TearDown() override {
    app.reset();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  }

  preview::BrowserPage& browser() { return *form->findChild<preview::BrowserPage*>(); }

  static QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Waits until the browser shows `url` as a loaded HTML document.
  bool waitForPage(const QUrl& url) {
    return QTest::qWaitFor(
        [&] { return browser().hasHtmlDocument() && browser().page()->url() == url; },
        kLoadTimeout);
  }
  // Runs a handler through its menu item or button, as the user would.
  void trigger(const char* control) { form->action(control)->trigger(); }
};

}  // namespace tagloom::testing

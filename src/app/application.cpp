#include "app/application.h"

#include <QApplication>

#include "app/about_box.h"
#include "app/main_window.h"
#include "settings/options_dialog.h"

namespace tagloom {

Application::Application(Dialogs& dialogs, Shell& shell, StartOptions options) {
  QApplication::setApplicationName("Tagloom");
  form1_ = std::make_unique<TForm1>(dialogs, shell, options.arguments);
  options_ = std::make_unique<TOptions>(*form1_, options.settingsFolder);
  about_ = std::make_unique<TAbout>();
  form1_->disableUnboundCommands();
}

Application::~Application() {
  about_.reset();
  options_.reset();
  form1_.reset();
}

void Application::show() { form1_->show(); }

}  // namespace tagloom

#include "app/application.h"

#include <QApplication>

#include "analysis/analysis_views.h"
#include "app/about_box.h"
#include "app/edit_commands.h"
#include "app/encoding_commands.h"
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/view_commands.h"
#include "markup/markup_commands.h"
#include "preview/preview.h"
#include "settings/options_dialog.h"

namespace tagloom {

Application::Application(Dialogs& dialogs, Shell& shell, StartOptions options) {
  QApplication::setApplicationName("Tagloom");
  form1_ = std::make_unique<TForm1>(dialogs, shell, options.arguments);
  form1_->ExecutableFolder = options.executableFolder;
  installAnalysisViews(*form1_);
  fileCommands_ = std::make_unique<FileCommands>(*form1_);
  installFileCommands(*form1_, *fileCommands_);
  installEncodingCommands(*form1_);
  options_ = std::make_unique<TOptions>(*form1_, options.executableFolder);
  about_ = std::make_unique<TAbout>();
  installEditCommands(*form1_, *about_);
  installViewCommands(*form1_);
  markup::installCommands(*form1_);
  preview::install(*form1_);
  form1_->disableUnboundCommands();
}

Application::~Application() {
  about_.reset();
  options_.reset();
  form1_.reset();
  fileCommands_.reset();
}

void Application::show() { form1_->show(); }

}  // namespace tagloom

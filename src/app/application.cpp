#include "app/application.h"

#include <QApplication>
#include <QCheckBox>

#include "analysis/analysis_views.h"
#include "app/about_box.h"
#include "app/caret_status.h"
#include "app/edit_commands.h"
#include "app/encoding_commands.h"
#include "app/file_commands.h"
#include "app/find_replace.h"
#include "app/main_window.h"
#include "app/navigation_commands.h"
#include "app/option_targets.h"
#include "app/page_drops.h"
#include "app/recent_pages.h"
#include "app/view_commands.h"
#include "highlight/editor_colouring.h"
#include "markup/markup_commands.h"
#include "markup/page.h"
#include "preview/preview.h"
#include "recovery/recovery.h"
#include "settings/options_dialog.h"
#include "validation/page_validation.h"

namespace tagloom {

Application::Application(Dialogs& dialogs, Shell& shell, StartOptions options) {
  QApplication::setApplicationName("Tagloom");
  page_ = std::make_unique<Page>();
  form1_ = std::make_unique<TForm1>(*page_, dialogs, shell, options.arguments);
  TForm1& form = *form1_;
  Page& page = *page_;
  form.PreviewFolder = options.previewFolder;
  // Each subsystem gets the host interfaces and exactly the controls it may touch.
  AnalysisViews& analysisViews = installAnalysisViews(form, form, form.analysisWidgets());
  fileCommands_ = std::make_unique<FileCommands>(form, form, page, *form.widgets().Memo1);
  installFileCommands(form, form, *fileCommands_);
  recentPages_ = std::make_unique<RecentPages>(form, form, *fileCommands_, options.settingsFolder);
  new PageDrops(form, *fileCommands_, form, *form.widgets().Memo1);
  installEncodingCommands(form, form, page);
  // The View commands are bound before the options apply the stored switches through them;
  // one of them shows the page beside the source.
  ViewTargets view = form.viewTargets();
  view.SidePreview = &preview::install(form, form, form.browserWidgets(), options.settingsFolder);
  installViewCommands(form, view);
  editorOptions_ = std::make_unique<EditorOptions>(*form.widgets().Memo1);
  colouringOptions_ = std::make_unique<ColouringOptions>(form.colouring());
  options_ = std::make_unique<TOptions>(
      form, OptionsTargets{editorOptions_.get(), colouringOptions_.get(), form.schemeMenus()},
      options.settingsFolder);
  // The check works on the editor's text; its panel stands below the editor.
  auto& validation =
      validation::installPageValidation(form, *form.widgets().Memo1, *form.widgets().TabSheet8);
  QObject::connect(options_->CheckBox6, &QCheckBox::toggled, &validation,
                   &validation::PageValidation::setWhileTyping);
  validation.setWhileTyping(options_->CheckBox6->isChecked());
  about_ = std::make_unique<TAbout>();
  installEditCommands(form, *form.widgets().Memo1, *about_).setViewInFront([&analysisViews] {
    return analysisViews.searchableView();
  });
  installNavigationCommands(form, page);
  showCaretPosition(*form.widgets().CaretPanel, *form.widgets().Memo1);
  markup::installCommands(form, page);
  recovery_ = std::make_unique<recovery::Recovery>(
      form, form, page,
      options.recoveryFolder.isEmpty()
          ? QStringList()
          : QStringList{options.recoveryFolder} + options.recoveryFallbacks,
      options.mended);
  QObject::connect(&form, &TForm1::formClosed, recovery_.get(),
                   [r = recovery_.get()] { r->windowClosed(); });
  form.disableUnboundCommands();
}

Application::~Application() {
  about_.reset();
  options_.reset();
  form1_.reset();
  recentPages_.reset();
  fileCommands_.reset();
  // Last: it touches no window on the way out, and its copy goes only now.
  recovery_.reset();
  page_.reset();
}

void Application::show() {
  form1_->show();
  recovery_->offerSoon();
}

void Application::endBySignal() {
  recovery_->keepForNextStart();
  // exit, not quit: quit would close the windows, and closing asks to save.
  QCoreApplication::exit(0);
}

}  // namespace tagloom

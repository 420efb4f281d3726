#include "app/encoding_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/document_file.h"
#include "app/errors.h"
#include "app/local_path.h"
#include "app/main_window.h"
#include "app/source_editor.h"
#include "app/status_text.h"

namespace tagloom {
namespace {

QString caption(std::string_view name) {
  return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

}  // namespace

void rereadInCharset(TForm1& form, int charsetIndex) {
  if (!form.hasFile()) return;
  const encoding::CharsetInfo& charset = encoding::charsets()[std::size_t(charsetIndex)];
  if (form.isModified()) {
    switch (form.dialogs().askSaveChanges(
        &form, QString("Файл %1 изменён. Сохранить изменения, прежде чем перечитать его в "
                       "кодировке %2?")
                   .arg(form.fileNamePart(), caption(charset.name)))) {
      case SaveAnswer::Cancel:
        throw SilentAbort();
      case SaveAnswer::Yes:
        form.perform("save1Click");
        if (form.isModified()) throw SilentAbort();
        break;
      case SaveAnswer::No:
        break;
    }
  }
  docfile::Page page;
  {
    StatusText status(form, kOpeningStatus);
    page = docfile::read(localPath(form.CurrentFile), charset.charset);
  }
  form.setDocumentEncoding(page.encoding);
  if (form.analysisEncoding) form.analysisEncoding(form.CurrentFile, page.encoding);
  form.Memo1->loadText(QString::fromStdU16String(page.text));
}

void saveInEncoding(TForm1& form, int choiceIndex) {
  form.setDocumentEncoding(encoding::saveChoices()[std::size_t(choiceIndex)]);
  form.setModified(true);
}

void installEncodingCommands(TForm1& form) {
  QMenu* reread = form.menu("reread1");
  QMenu* saveIn = form.menu("saveEncoding1");
  const auto charsets = encoding::charsets();
  for (std::size_t i = 0; i < charsets.size(); ++i) {
    QAction* a = reread->addAction(caption(charsets[i].name));
    a->setObjectName(QString("reread1_%1").arg(i));
    QObject::connect(a, &QAction::triggered, &form,
                     [&form, i] { form.guarded([&] { rereadInCharset(form, int(i)); }); });
  }
  // Only a page that has a file can be read again.
  QObject::connect(reread, &QMenu::aboutToShow, &form, [&form, reread] {
    for (QAction* a : reread->actions()) a->setEnabled(form.hasFile());
  });

  auto* group = new QActionGroup(saveIn);
  const auto choices = encoding::saveChoices();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    QAction* a = saveIn->addAction(QString::fromStdString(encoding::nameOf(choices[i])));
    a->setObjectName(QString("saveEncoding1_%1").arg(i));
    a->setCheckable(true);
    group->addAction(a);
    QObject::connect(a, &QAction::triggered, &form,
                     [&form, i] { form.guarded([&] { saveInEncoding(form, int(i)); }); });
  }
  // The tick follows the document's encoding, whichever command set it.
  QObject::connect(saveIn, &QMenu::aboutToShow, &form, [&form, saveIn, choices] {
    const auto actions = saveIn->actions();
    for (std::size_t i = 0; i < choices.size(); ++i)
      actions[qsizetype(i)]->setChecked(choices[i] == form.documentEncoding());
  });
}

}  // namespace tagloom

// The document file commands of the main window: New, Open, Save, Save As, the save
// prompts, Print and Properties.
#pragma once

#include <QString>

namespace tagloom {

class CommandHost;
class DocumentHost;
class Page;
class SourceEditor;

class FileCommands {
 public:
  // `Memo1` shows the page: printing takes its look.
  FileCommands(CommandHost& host, DocumentHost& document, Page& page, SourceEditor& Memo1);

  void new1Click();
  void CreateNewPage();
  // The save prompt when the window is asked to close: returns, or throws SilentAbort to
  // keep the window open (also when the Save As it started was cancelled).
  void CheckFileSave();
  // The save prompt of New: as CheckFileSave, but No makes the new page and a cancelled
  // Save As simply returns.
  void CheckFileSave2();
  void open1Click();
  // A page dropped on the window or chosen from the recent list: the save prompt as when
  // closing (Cancel, or a cancelled Save As, opens nothing), then the page as Open opens it.
  void openAfterPrompt(const QString& path);
  void saveas1Click();
  void save1Click();
  void Print1Click();
  void properties1Click();
  void ShowFileProperties(const QString& path);

 private:
  enum class PromptKind { Close, New };
  void askToSave(PromptKind kind);
  // Open's steps once the page is chosen.
  void openPage(const QString& path);
  // Writes the editor's text to path under "Сохранение...", emptied also on failure.
  void writeWithStatus(const QString& path);
  void finishSave();

  CommandHost& host_;
  DocumentHost& document_;
  Page& page_;
  SourceEditor& memo_;
};

// Binds the file commands' handlers and joins the close query of the window.
void installFileCommands(CommandHost& host, DocumentHost& document, FileCommands& commands);

}  // namespace tagloom

#pragma once

class QString;
class QWidget;

namespace window {

// A modal box over `owner` with the prompt, the title and an OK button alone, no icon; returns
// once the player has dismissed it.
void ShowMessageBox(QWidget& owner, const QString& prompt, const QString& title);

}  // namespace window

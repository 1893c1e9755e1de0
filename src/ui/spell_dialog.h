// The spelling correction dialog: the word, the lines around it and the suggestions, with
// Change, Ignore, Ignore All, Add (to the custom dictionary) and Cancel. Hands back the
// chosen action and, for Change, the replacement.
#pragma once

#include "support/host.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace sprucer {

class SpellDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpellDialog(const SpellRequest& request, QWidget* parent = nullptr);
    SpellAnswer Answer() const { return answer_; }
    QLineEdit* txtChangeTo() const { return txtChangeTo_; }
    QListWidget* lstSuggestions() const { return lstSuggestions_; }
    QPushButton* button(SpellAction action) const;

private:
    void sbFinish(SpellAction action);

    QLineEdit* txtChangeTo_;
    QListWidget* lstSuggestions_;
    QPushButton* buttons_[5];
    SpellAnswer answer_;
};

} // namespace sprucer

#pragma once
// Qt's own texts (the context menus of text views: Copy, Select All, Copy
// Link Location…) in the program's language: Qt's translation for it is
// installed in the application while that language is shown, and taken out
// again for English, which Qt speaks without one.
//
//   QtWords qt;
//   qt.follow(tr.lang());   // at start and at every change of language

#include <QString>
#include <memory>
#include <optional>

#include "base/i18n.hpp"

class QTranslator;

namespace quenlo::ui::qt_words {

class QtWords {
  public:
    QtWords();
    QtWords(const QtWords&) = delete;
    QtWords& operator=(const QtWords&) = delete;
    ~QtWords();

    // Installs the translation of `lang`; nothing when it is the one shown.
    // Without an application, or without Qt's translations on this computer
    // (a missing package), Qt's texts stay English; the log says so once.
    void follow(i18n::Lang lang);

  private:
    std::unique_ptr<QTranslator> installed_;
    std::optional<i18n::Lang> lang_;
    bool missing_told_ = false;
};

// The folder Qt's translations are read from.
[[nodiscard]] QString folder();

}  // namespace quenlo::ui::qt_words

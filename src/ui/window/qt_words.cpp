/*
 * Keeps at most one Qt translator installed, for the language followed last. A change takes the
 * old one out before the new one is loaded, so a failed load leaves English.
 */
#include "ui/window/qt_words.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <utility>

#include "base/log.hpp"

namespace quenlo::ui::qt_words {

QtWords::QtWords() = default;

QtWords::~QtWords() {
    // Once the application is gone there is nothing to take the translator out of; installed_
    // still frees it.
    if (installed_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::removeTranslator(installed_.get());
    }
}

QString folder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void QtWords::follow(i18n::Lang lang) {
    if (lang_ == lang || QCoreApplication::instance() == nullptr) {
        return;
    }
    // Noted before the load, so a language whose file is missing is not tried again until another
    // one is followed.
    lang_ = lang;
    if (installed_) {
        QCoreApplication::removeTranslator(installed_.get());
        installed_.reset();
    }
    if (lang == i18n::Lang::En) {
        return;
    }
    auto translator = std::make_unique<QTranslator>();
    const std::string_view code = i18n::code(lang);
    const QString name =
        QStringLiteral("qtbase_") + QString::fromLatin1(code.data(), std::ssize(code));
    if (!translator->load(name, folder())) {
        if (!std::exchange(missing_told_, true)) {
            log::warn("texts: Qt's own texts stay English: no {} in {}", name.toStdString(),
                      folder().toStdString());
        }
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    installed_ = std::move(translator);
}

}  // namespace quenlo::ui::qt_words

// Qt's own texts follow the program's language: the context menu of a
// conversation's turn (Qt's standard entries, with the program's own "copy
// the message" among them) reads French in a French session, and English
// again once the language is switched back.

#include "ui/window/qt_words.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <memory>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/styles.hpp"

namespace quenlo::ui::qt_words {
namespace {

using design::views::paragraph::Paragraph;

class QtWordsTest : public test_support::ControlsTest {
  protected:
    // The texts of Qt's own entries in a turn's context menu.
    QStringList standard_entries() {
        auto* p = Paragraph::selectable(
            window(), "An answer worth keeping", design::views::styles::body(),
            design::palette::Token::Ink,
            std::pair{std::string("Copier le message"), std::string("An answer worth keeping")});
        p->set_frame({20, 20, 0, 0});
        p->fit(300);
        QStringList texts;
        {
            std::unique_ptr<QMenu> menu(p->selectable_text()->menu_at({10, 10}));
            for (QAction* a : menu->actions()) {
                if (!a->isSeparator() && a->text() != QStringLiteral("Copier le message")) {
                    // Without its mnemonic and its keys ("&Copy\tCtrl+C").
                    texts << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
                }
            }
        }
        delete p;
        return texts;
    }
};

TEST_F(QtWordsTest, QtsOwnEntriesFollowTheLanguage) {
    QtWords qt;
    const QStringList english = standard_entries();
    ASSERT_TRUE(english.contains(QStringLiteral("Select All"))) << english.join(u',').toStdString();
    qt.follow(i18n::Lang::Fr);
    const QStringList french = standard_entries();
    EXPECT_TRUE(french.contains(QStringLiteral("Tout sélectionner")))
        << french.join(u',').toStdString() << " (Qt's translations read from "
        << folder().toStdString() << ")";
    EXPECT_TRUE(french.contains(QStringLiteral("Copier"))) << french.join(u',').toStdString();
    qt.follow(i18n::Lang::En);
    EXPECT_EQ(standard_entries(), english);
}

// Leaving takes the translation out with it: the next window reads English.
TEST_F(QtWordsTest, ATranslationGoesWithItsOwner) {
    const QStringList english = standard_entries();
    {
        QtWords qt;
        qt.follow(i18n::Lang::Fr);
        ASSERT_NE(standard_entries(), english);
    }
    EXPECT_EQ(standard_entries(), english);
}

}  // namespace
}  // namespace quenlo::ui::qt_words

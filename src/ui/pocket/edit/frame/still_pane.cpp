/*
 * Paints the scenery under a dragged card into one image and shows that image in its place. take()
 * renders the parent's ancestors, the parent and its children up to a given one, and puts the
 * parent and those children on a watch list as it goes. From then on eventFilter and the layer
 * hosts report changes through the one callback given at construction. let_go() drops the image
 * but keeps the watch list, which lasts until the next take() or the destructor.
 */
#include "ui/pocket/edit/frame/still_pane.hpp"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ui/layer/layer_host.hpp"

namespace quenlo::ui::pocket::edit {

StillPane::StillPane(QWidget* parent, std::function<void()> changed)
    : QWidget(parent), changed_(std::move(changed)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The pane covers its whole parent, so presses must fall through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

StillPane::~StillPane() {
    // Layer hosts hold a copy of the callback, which would outlive the pane if it were not taken
    // back here.
    unwatch();
}

void StillPane::take(QWidget* lowest) {
    QWidget* parent = parentWidget();
    // Without a direct child of the parent to stop at, nothing changes: the old picture and its
    // watches stay.
    if (parent == nullptr || lowest == nullptr || lowest->parentWidget() != parent) {
        return;
    }
    // Old watches go first, so no widget is listed twice and scenery no longer pictured stops
    // reporting.
    unwatch();
    setGeometry(QRect(QPoint(0, 0), parent->size()));
    const double dpr = devicePixelRatioF();
    // The image is sized in device pixels: a 400 by 300 pane at a ratio of 1.5 gets 600 by 450,
    // while the painter goes on working in the pane's own units.
    QImage image((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QWidget* next = nullptr;
    {
        QPainter painter(&image);
        // The ancestors' own painting (the window's panel) under the parent,
        // outermost first, then the parent's.
        std::vector<QWidget*> chain;
        for (QWidget* w = parent; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
            chain.insert(chain.begin(), w);
        }
        for (QWidget* w : chain) {
            const QPoint at = parent->mapTo(w, QPoint(0, 0));
            w->render(&painter, -at, QRegion(QRect(at, parent->size())), QWidget::RenderFlags());
        }
        watch(parent);
        // The children from the bottom up to `lowest`, in their stacking order.
        bool past = false;
        for (QObject* object : parent->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // The pane must not end up in its own picture.
            if (child == nullptr || child == this || child->isWindow()) {
                continue;
            }
            // The first sibling above `lowest` marks where the pane slides in; if there is none,
            // raise() puts the pane on top.
            if (past) {
                next = child;
                break;
            }
            if (child->isVisibleTo(parent)) {
                child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
            }
            // Hidden children are watched too, since showing one would make the picture stale.
            watch(child);
            for (QWidget* inner : child->findChildren<QWidget*>()) {
                watch(inner);
            }
            past = child == lowest;
        }
    }
    picture_ = std::move(image);
    if (next != nullptr) {
        stackUnder(next);
    } else {
        raise();
    }
    show();
    update();
}

void StillPane::let_go() {
    // Still watched: the next picture waits until the scenery keeps still.
    hide();
    picture_ = {};
}

void StillPane::watch(QWidget* widget) {
    widget->installEventFilter(this);
    watched_.emplace_back(widget);
    if (auto* host = dynamic_cast<layer::LayerHost*>(widget)) {
        host->on_change = changed_;
    }
}

void StillPane::unwatch() {
    for (const QPointer<QWidget>& widget : watched_) {
        // A widget destroyed since take() has left a null pointer here and is skipped.
        if (widget) {
            widget->removeEventFilter(this);
            if (auto* host = dynamic_cast<layer::LayerHost*>(widget.data())) {
                host->on_change = nullptr;
            }
        }
    }
    watched_.clear();
}

bool StillPane::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            // The parent's own children come and go above the picture too:
            // only its size counts there.
            if (watched != parentWidget() || event->type() == QEvent::Resize) {
                if (changed_) {
                    const auto copy = changed_;
                    copy();
                }
            }
            break;
        default:
            break;
    }
    // Watched events are only observed; they still reach their widgets.
    return QWidget::eventFilter(watched, event);
}

void StillPane::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    // The picture's own pixels, its see-through ones too: the pane stands
    // for everything beneath it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRegion(event->region());
    painter.drawImage(QPointF(0, 0), picture_);
}

}  // namespace quenlo::ui::pocket::edit

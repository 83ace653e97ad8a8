#include "commandbutton.h"

#include <QKeyEvent>

CommandButton::CommandButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    enterAsSpace(event, [this](QKeyEvent *key) { QPushButton::keyPressEvent(key); });
}

void CommandButton::keyReleaseEvent(QKeyEvent *event)
{
    enterAsSpace(event, [this](QKeyEvent *key) { QPushButton::keyReleaseEvent(key); });
}

// Hands Enter and Return to the button's own handling as Space, with the
// key's modifiers and repeat flag; any other key as it is.
void CommandButton::enterAsSpace(QKeyEvent *event, const std::function<void(QKeyEvent *)> &handle)
{
    if (event->key() != Qt::Key_Enter && event->key() != Qt::Key_Return) {
        handle(event);
        return;
    }
    QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers(), event->nativeScanCode(),
        event->nativeVirtualKey(), event->nativeModifiers(), QStringLiteral(" "),
        event->isAutoRepeat(), event->count(), event->device());
    handle(&space);
    event->setAccepted(space.isAccepted());
}

#ifndef COMMANDBUTTON_H
#define COMMANDBUTTON_H

#include <QPushButton>

#include <functional>

// A push button that Enter and Return press as Space does, but only while it
// has the focus: the key's press holds it down, its release clicks it, and
// held keys repeat nothing. It never becomes a default button that Enter
// presses from elsewhere.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CommandButton(const QString &text, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    static void enterAsSpace(QKeyEvent *event, const std::function<void(QKeyEvent *)> &handle);
};

#endif // COMMANDBUTTON_H

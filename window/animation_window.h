#ifndef ANIMATION_WINDOW_H
#define ANIMATION_WINDOW_H

#include <QWidget>

class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
};

#endif // ANIMATION_WINDOW_H

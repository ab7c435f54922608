// Keyboard and mouse events, sent the way the window system sends them.
#pragma once

#include <QEvent>
#include <QWidget>

#include <string>
#include <string_view>

[[noreturn]] void DriverFail(const std::string& why);
// A text as a test names it: without mnemonic, key name, colon and dots.
std::string PlainText(QString text);

void InputActivate(QWidget& widget);
void InputKey(QKeyCombination key, const QString& text = {});
void InputText(std::string_view text);
void InputMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPoint point,
                std::string_view keys = {});
void InputClick(QWidget& widget, QPoint point, std::string_view keys = {},
                Qt::MouseButton button = Qt::LeftButton);
void InputDoubleClick(QWidget& widget, QPoint point);

// What the files that implement windows, menus and dialogs need of each other.
#pragma once

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWidget>

#include "platform/messages.h"

void RecordRemove(Window window);
Window HandleOf(const QWidget* widget);

KeyEvent KeyEventOf(const QKeyEvent& event);
// Watches all input, for the key states, accelerators, mnemonics and LoopPump.
void InputInstallFilter();
bool AcceleratorsTranslate(const QKeyEvent& event);
// For a text control that takes a letter typed with Alt as text, not as a mnemonic.
inline constexpr char kAltLettersAreText[] = "kelvaAltLettersAreText";

QMenu* MenuWidget(Menu menu);

QWidget* MdiAddChild(Window client, QWidget* content);
void MdiRemoveChild(Window client, QMdiSubWindow* child);

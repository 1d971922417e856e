/*
 * Holds TastiQt to fixed expectations for turning Qt keyboard input into a Combinazione. Two
 * tables take the parts separately: a Qt key with its modifiers gives an optional key code, and a
 * set of Qt modifiers gives flag bits. The last test passes a whole QKeyEvent through, where both
 * parts must come out together. Nothing is shared between the tests, so they can run in any order.
 */
#include "ui/TastiQt.h"

#include <gtest/gtest.h>

namespace velarco {
namespace {

using C = Combinazione;

TEST(TastiQtTest, QtKeysAreTheAppleKeyboardsKeyCodes) {
    const struct {
        int tasto;
        Qt::KeyboardModifiers modificatori;
        // Optional because 0 is a real code, the one expected for A, so "no such key" needs a
        // value of its own.
        std::optional<std::uint32_t> codice;
    } casi[] = {
        {Qt::Key_A, {}, 0},
        {Qt::Key_K, {}, 40},
        {Qt::Key_P, {}, 35},
        {Qt::Key_I, {}, 34},
        {Qt::Key_Q, {}, 12},
        {Qt::Key_M, {}, 46},
        {Qt::Key_1, {}, 18},
        {Qt::Key_5, {}, 23},
        {Qt::Key_0, {}, 29},
        // Shift+3 reports the symbol on the key; the key is still 3's.
        {Qt::Key_NumberSign, Qt::ShiftModifier, 20},
        {Qt::Key_Question, Qt::ShiftModifier, 44},
        {Qt::Key_Minus, {}, 27},
        {Qt::Key_QuoteLeft, {}, 50},
        {Qt::Key_Space, {}, 49},
        {Qt::Key_Return, {}, 36},
        {Qt::Key_Tab, {}, 48},
        {Qt::Key_Backtab, Qt::ShiftModifier, 48},
        {Qt::Key_Escape, {}, 53},
        {Qt::Key_Backspace, {}, 51},
        {Qt::Key_Delete, {}, 117},
        {Qt::Key_Left, {}, 123},
        {Qt::Key_Up, {}, 126},
        {Qt::Key_PageDown, {}, 121},
        {Qt::Key_Home, {}, 115},
        {Qt::Key_F1, {}, 122},
        {Qt::Key_F5, {}, 96},
        {Qt::Key_F12, {}, 111},
        {Qt::Key_F17, {}, 64},
        {Qt::Key_F20, {}, 90},
        // The keypad's keys are keys of their own.
        {Qt::Key_1, Qt::KeypadModifier, 83},
        {Qt::Key_9, Qt::KeypadModifier, 92},
        {Qt::Key_Plus, Qt::KeypadModifier, 69},
        {Qt::Key_Enter, Qt::KeypadModifier, 76},
        {Qt::Key_Plus, {}, 24},
        // A modifier alone makes no combination; nor does a key the Apple keyboard lacks.
        {Qt::Key_Shift, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Control, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Alt, Qt::AltModifier, std::nullopt},
        {Qt::Key_Meta, Qt::MetaModifier, std::nullopt},
        {Qt::Key_CapsLock, {}, std::nullopt},
        {Qt::Key_F21, {}, std::nullopt},
        {Qt::Key_VolumeUp, {}, std::nullopt},
    };
    // The modifiers go in with the key because they can decide the code: Key_1 alone is 18, but 83
    // with KeypadModifier.
    for (const auto& caso : casi) {
        EXPECT_EQ(TastiQt::codice(caso.tasto, caso.modificatori), caso.codice)
            << std::hex << caso.tasto;
    }
}

TEST(TastiQtTest, ControlAltMetaAndShiftAreControlOptionCommandAndShift) {
    const struct {
        Qt::KeyboardModifiers qt;
        std::uint64_t flags;
    } casi[] = {
        {{}, 0},
        {Qt::ShiftModifier, C::shift},
        {Qt::ControlModifier, C::control},
        {Qt::AltModifier, C::option},
        {Qt::MetaModifier, C::command},
        {Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier,
         C::control | C::option | C::command},
        // The keypad and the group switch are no modifiers of a combination.
        {Qt::KeypadModifier | Qt::GroupSwitchModifier | Qt::ShiftModifier, C::shift},
    };
    // Compares the whole value, so a stray bit fails too: keypad, group switch and Shift together
    // must give exactly C::shift.
    for (const auto& caso : casi) EXPECT_EQ(TastiQt::modificatori(caso.qt), caso.flags);
}

TEST(TastiQtTest, AKeyPressMakesItsCombination) {
    const QKeyEvent premuto(QEvent::KeyPress, Qt::Key_K,
                            Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier);
    const std::optional<C> c = TastiQt::combinazione(premuto);
    // Stops the test here when there is no combination, since the next line dereferences the
    // optional.
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(*c, (C{40, C::control | C::shift | C::command}));
    // A press of Control alone carries ControlModifier, yet must give nothing: its key has no
    // code, and flags without a key are not enough.
    EXPECT_EQ(TastiQt::combinazione(QKeyEvent(QEvent::KeyPress, Qt::Key_Control,
                                              Qt::ControlModifier)),
              std::nullopt);
}

}  // namespace
}  // namespace velarco

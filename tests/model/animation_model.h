#ifndef ANIMATION_MODEL_H
#define ANIMATION_MODEL_H

#include <cstdint>
#include <limits>
#include <string>

// A plain reference model of the animation window's state, written from the
// steps of its handlers and independent of Qt. The tests drive the real window
// and this model with the same events and compare the two after each one.
class AnimationModel
{
public:
    static constexpr int frameCount = 13;
    static constexpr int thumbnailCount = 12;

    // The window's Load: view 0 alone, two seconds per frame.
    void load()
    {
        for (std::int16_t i = 1; i <= 12; ++i)
            m_visible[i] = false;
        m_visible[0] = true;
        m_nextFrame = 1;
        m_frameInterval = 2000;
    }

    // One tick of Timer1: hide every large view, show NextFrame, move on.
    void tick()
    {
        for (std::int16_t i = 0; i <= 12; ++i)
            m_visible[i] = false;
        m_visible[m_nextFrame] = true;
        m_nextFrame = static_cast<std::int16_t>(m_nextFrame + 1);
        if (m_nextFrame > 12)
            m_nextFrame = 0;
    }

    // Slower: add 100 in 16 bits; an overflowing sum is not stored.
    void slower()
    {
        const int sum = int(m_frameInterval) + 100;
        if (sum > std::numeric_limits<std::int16_t>::max())
            return;
        m_frameInterval = static_cast<std::int16_t>(sum);
    }

    // Faster: subtract 100; exactly 0 becomes 100.
    void faster()
    {
        const int difference = int(m_frameInterval) - 100;
        if (difference < std::numeric_limits<std::int16_t>::min())
            return;
        m_frameInterval = static_cast<std::int16_t>(difference);
        if (m_frameInterval == 0)
            m_frameInterval = 100;
    }

    std::int16_t nextFrame() const { return m_nextFrame; }
    std::int16_t frameInterval() const { return m_frameInterval; }

    // The one visible large view, or -1 when not exactly one is visible.
    int visibleView() const
    {
        int found = -1;
        for (int i = 0; i < frameCount; ++i) {
            if (!m_visible[i])
                continue;
            if (found >= 0)
                return -1;
            found = i;
        }
        return found;
    }

    // The number part of Label1's caption for a frame interval, a multiple of
    // 100 ms: whole seconds, then the tenths digit when it is not 0, with '.'
    // standing for the locale's decimal separator.
    static std::string numberText(std::int16_t milliseconds)
    {
        std::string text = std::to_string(milliseconds / 1000);
        const int tenths = (milliseconds % 1000) / 100;
        if (tenths != 0) {
            text += '.';
            text += char('0' + tenths);
        }
        return text;
    }

private:
    bool m_visible[frameCount] = {};
    std::int16_t m_nextFrame = 0;
    std::int16_t m_frameInterval = 0;
};

#endif // ANIMATION_MODEL_H

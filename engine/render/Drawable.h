#pragma once

namespace tarsk::engine {

/// What cameras draw. There is no depth buffer: things are drawn by sorting order, then by render queue, then from
/// far to near. It is a second base of an `Object`, which hides it before it is destroyed.
class Drawable {
public:
    struct Order {
        int layer = 0;
        int sortingOrder = 0;
        int queue = 0;
        float z = 0;
    };

    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    bool IsShown() const { return shown_; }

    virtual Order DrawOrder() const = 0;
    /// Calls `Graphics::Draw`.
    virtual void Draw() = 0;

protected:
    Drawable() = default;
    ~Drawable() = default;

    void SetShown(bool shown);

private:
    bool shown_ = false;
};

} // namespace tarsk::engine

#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds one reference per autorelease() call until clear(), which the director calls at the end of
// every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;

private:
    AutoreleasePool();
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

} // namespace engine

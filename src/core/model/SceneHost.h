#pragma once

#include <string>

#include "core/model/ChangePort.h"
#include "core/model/SpriteRefs.h"

namespace kinemor {

// What loading a sprite file gives a new body.
struct LoadedSprite {
    SpriteImageRef Image;
    SpriteBackRef Back;
    int Width = 0;
    int Height = 0;
};

// The window side of the model: the drawing surface, the object selector and the
// property panel. Model operations that touch the screen reach it through here,
// so the model itself needs no widget. Drawing always concerns the working scene. It is also
// the model's change port.
class SceneHost : public ChangePort {
  public:
    virtual ~SceneHost() = default;

    // Loads "obj<digit>.bmp"; throws std::runtime_error naming the file and its folder.
    virtual LoadedSprite LoadSprite(int digit) = 0;
    virtual void EraseSprites() = 0;
    virtual void GrabBacks() = 0;
    // The whole frame; ends by telling the change port, which refreshes the property panel.
    virtual void DrawScene() = 0;

    // Returns the index of the new entry.
    virtual int AppendEntry(const std::string& caption) = 0;
    virtual void RemoveEntry(int index) = 0;
    virtual void SelectEntry(int index) = 0;

    virtual void ShowObj(int k) = 0;

    // A slot has replaced the working scene and is drawn: what was measured or traced of the
    // scene before no longer belongs to it.
    virtual void SceneReplaced() {}
};

// A host with no screen: sprites of a fixed size and no drawing at all.
class NullHost : public SceneHost {
  public:
    explicit NullHost(int spriteSize = 20) : size_(spriteSize) {}
    LoadedSprite LoadSprite(int) override { return {nullptr, nullptr, size_, size_}; }
    void EraseSprites() override {}
    void GrabBacks() override {}
    void DrawScene() override {}
    int AppendEntry(const std::string&) override { return entries_++; }
    void RemoveEntry(int) override { --entries_; }
    void SelectEntry(int) override {}
    void ShowObj(int) override {}
    void ModelChanged() override {}

  private:
    int size_;
    int entries_ = 1; // the environment's entry
};

} // namespace kinemor

#pragma once

#include <vector>

namespace kinemor {

struct Model;
struct TransportEffect;

// Something on the screen that shows the model: it registers once and hears every change of the
// model and every transport command from here, so no command has to know which views there are.
// Each hook is told when its change is complete; a view leaves alone what it does not show.
class ModelView {
  public:
    virtual ~ModelView() = default;
    // The scene or the environment was edited, a body added, a slot loaded, or a tick moved the
    // bodies.
    virtual void ModelChanged(const Model&) {}
    // The user chose another entry of the selector (Scene.Current): the panel shows it itself,
    // and nothing else of the model changed.
    virtual void EntryChosen(const Model&) {}
    // A transport command (play, stop, pause, a speed button) has had this effect.
    virtual void Transported(const Model&, const TransportEffect&) {}
    // A slot has replaced the working scene: what was gathered of the scene before is void.
    virtual void SceneReplaced(const Model&) {}
    // A tool button has saved the working scene as the snapshot, outside any play.
    virtual void SnapshotSaved(const Model&) {}
    // A firing of the play timer has run its tick, which may have moved nothing.
    virtual void Ticked(const Model&) {}
};

// The views of one model, told in the order they registered. It holds no view: each one
// outlives its registration or leaves before it goes.
class ModelViews {
  public:
    void Register(ModelView& view);
    void Leave(const ModelView& view);

    void ModelChanged(const Model& m) const { Tell(&ModelView::ModelChanged, m); }
    void EntryChosen(const Model& m) const { Tell(&ModelView::EntryChosen, m); }
    void Transported(const Model& m, const TransportEffect& effect) const {
        Tell(&ModelView::Transported, m, effect);
    }
    void SceneReplaced(const Model& m) const { Tell(&ModelView::SceneReplaced, m); }
    void SnapshotSaved(const Model& m) const { Tell(&ModelView::SnapshotSaved, m); }
    void Ticked(const Model& m) const { Tell(&ModelView::Ticked, m); }

  private:
    template <class... Parameters, class... Arguments>
    void Tell(void (ModelView::*hook)(Parameters...), const Arguments&... arguments) const {
        for (ModelView* view : views_)
            (view->*hook)(arguments...);
    }

    std::vector<ModelView*> views_;
};

} // namespace kinemor

/*
 * Drives a ModelViews registry through short scripts of one-letter steps and compares what the
 * registered views heard. Each row's steps string is played one character at a time: some letters
 * register or remove a listener, the others send one notification through the registry. Both
 * listeners append to the same string, so the final comparison checks who was told, what they were
 * told and in which order.
 */
#include "support/CoreTest.h"

#include <string>

#include "core/run/ModelViews.h"
#include "core/run/Transport.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

// A view that writes down what it hears, with its own letter, into a log the views share.
class Listener : public ModelView {
  public:
    Listener(char name, std::string& log) : name_(name), log_(log) {}
    void ModelChanged(const Model&) override { Note('m'); }
    void EntryChosen(const Model&) override { Note('e'); }
    void Transported(const Model&, const TransportEffect& effect) override {
        // The capital letter records that the effect reached the view with StartTimer set, so the
        // log tells the two kinds of transport apart.
        Note(effect.StartTimer ? 'T' : 't');
    }
    void SceneReplaced(const Model&) override { Note('r'); }
    void SnapshotSaved(const Model&) override { Note('s'); }
    void Ticked(const Model&) override { Note('k'); }

  private:
    // Each notification adds two characters, the view's letter and then the hook's: "bmam" means b
    // heard ModelChanged before a did.
    void Note(char what) {
        log_ += name_;
        log_ += what;
    }
    char name_;
    std::string& log_;
};

// A view that hears nothing of what it does not show: the hooks it leaves out cost nothing.
class Deaf : public ModelView {};

} // namespace

class ModelViewsTest {
  public:
    void tellings_data() {
        AddColumn<std::string>("steps"); // a, b: register; A, B: leave; then what is told
        AddColumn<std::string>("heard");
        // Deaf is registered here as in every row, so the empty log also shows that its inherited
        // hooks write nothing.
        NewRow("nobody registered") << "mt"
                                    << "";
        NewRow("each hook, to one view") << "amerstkT"
                                         << "amaearasatakaT";
        NewRow("in the order of registration") << "bam"
                                               << "bmam";
        NewRow("registered twice, told once") << "aam"
                                              << "am";
        NewRow("left, told no more") << "abAm"
                                     << "bm";
        // After a leaves and registers again it stands behind b, so the single m gives "bm" and
        // then "am".
        NewRow("left and back, told last") << "abAam"
                                           << "bmam";
        NewRow("leaving unregistered changes nothing") << "aBm"
                                                       << "am";
    }
    void tellings() {
        FETCH(std::string, steps);
        FETCH(std::string, heard);
        TestModel t;
        std::string log;
        // Both listeners keep a reference to log, which must therefore be declared before them and
        // outlive them.
        Listener a('a', log), b('b', log);
        Deaf deaf;
        ModelViews views;
        views.Register(deaf);
        TransportEffect started;
        started.StartTimer = true;
        for (char c : steps) {
            switch (c) {
            case 'a':
                views.Register(a);
                break;
            case 'b':
                views.Register(b);
                break;
            case 'A':
                views.Leave(a);
                break;
            case 'B':
                views.Leave(b);
                break;
            case 'm':
                views.ModelChanged(*t);
                break;
            case 'e':
                views.EntryChosen(*t);
                break;
            case 'r':
                views.SceneReplaced(*t);
                break;
            case 's':
                views.SnapshotSaved(*t);
                break;
            case 't':
                views.Transported(*t, {});
                break;
            case 'T':
                views.Transported(*t, started);
                break;
            case 'k':
                views.Ticked(*t);
                break;
            default:
                // A mistyped letter in a row fails the test instead of being skipped unnoticed.
                FAIL(std::string("no step ") + c);
            }
        }
        COMPARE(log, heard);
    }
};

CORE_TEST_MAIN(ModelViewsTest, DATA_TEST(tellings))

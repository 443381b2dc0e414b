// A button's red dot, following its node in the red-dot tree.
#include "game/core/RedPointComp.h"

#include "engine/resources/Resources.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWidget.h"
#include "game/core/CoreLinks.h"
#include "game/core/EventManager.h"
#include "game/core/GameEventType.h"
#include "game/core/RedTreeManager.h"

namespace game {

// Shows or hides a dot on a button according to one node of RedTreeManager. Setup, reached from
// Awake or Attach, picks one of two modes: a dismissable leaf hooks the button's click, while any
// other node listens for OnRedChanged. Both end in CheckDisplay, which reuses, finds or creates
// the dot. A click on a dismissable leaf feeds back into the tree through UpdateNode, which moves
// the ancestors and their dots.
void RedPointComp::ReadFields(const engine::FieldReader& fields) { fields.Read("RedName", RedName); }

RedPointComp* RedPointComp::Attach(engine::GameObject* button, const std::string& redName) {
    if (!button) return nullptr;
    RedPointComp* comp = button->GetComponent<RedPointComp>();
    if (comp && comp->RedName == redName) return comp;
    if (comp) {
        // another node on a reused item: start afresh
        comp->HideDot();
        EventManager::UnbindEvent(comp, GameEventType::OnRedChanged);
        comp->listens_ = false;
    } else {
        comp = button->AddComponent<RedPointComp>();
    }
    comp->RedName = redName;
    // Generation 0 never matches a tree that has been set up, as the first InitManager makes it 1,
    // so Node() looks the new name up instead of returning the old node.
    comp->nodeGeneration_ = 0;
    comp->Setup();
    return comp;
}

void RedPointComp::Awake() {
    // A component added by Attach has no name until Attach sets it; running Setup with an empty
    // one would log it as missing from the table.
    if (!RedName.empty()) Setup();
}

void RedPointComp::Setup() {
    RedTreeManager* tree = RedTreeManager::instance;
    if (!tree || !tree->Find(RedName)) return;  // inert
    btn = gameObject()->GetComponent<engine::UIButton>();
    const RedTree* node = tree->Find(RedName);
    const int type = tree->TypeOf(RedName);
    dismissable_ = btn.get() && node->ChildsName.empty() &&
                   (type == RedTreeManager::kTypeFinish || type == RedTreeManager::kTypeClear);
    if (dismissable_) {
        // The handler stays on the button when Attach points the component at another node, so it
        // is added once only and OnDismissClick reads the current RedName.
        if (!clickHooked_) {
            clickHooked_ = true;
            engine::Ref<RedPointComp> self(this);
            btn->onClick.push_back([self] {
                if (RedPointComp* c = self.get()) c->OnDismissClick();
            });
        }
    } else if (!listens_) {
        listens_ = true;
        EventManager::BindEvent(GameEventType::OnRedChanged, this, [this] { CheckDisplay(); });
    }
    CheckDisplay();
}

void RedPointComp::OnDismissClick() {
    // The hooked click still arrives after a switch to a node that is not dismissable, and must do
    // nothing then.
    if (!dismissable_ || !RedTreeManager::instance) return;
    HideDot();
    if (RedTreeManager::instance->TypeOf(RedName) == RedTreeManager::kTypeFinish)
        CoreLinks::AddFinishedRedPoint(RedName);
    // Setting the leaf to 0 also recomputes its ancestors, so a parent's dot goes out if this was
    // its last lit child.
    RedTreeManager::instance->UpdateNode(RedName, 0);
}

void RedPointComp::ToFinish() {
    HideDot();
    CoreLinks::AddFinishedRedPoint(RedName);
    if (RedTreeManager::instance) RedTreeManager::instance->UpdateNode(RedName, 0);
    dismissable_ = false;
    engine::Destroy(this);
}

const RedTree* RedPointComp::Node() {
    RedTreeManager* tree = RedTreeManager::instance;
    if (!tree) return nullptr;
    // the tree's nodes stay put until it is set up again
    if (nodeGeneration_ != RedTreeManager::generation) {
        node_ = tree->Find(RedName);
        nodeGeneration_ = RedTreeManager::generation;
    }
    return node_;
}

void RedPointComp::CheckDisplay() {
    const RedTree* node = Node();
    if (!node || !node->isDisplay) {
        HideDot();
        return;
    }
    if (engine::GameObject* dot = redPoint.get()) {
        dot->SetActive(true);
        return;
    }
    // the template's own dot first: it sits where the button's shape wants it
    if (engine::Transform* own = transform()->Find(kOwnDot)) {
        ownDot_ = true;
        redPoint = own->gameObject();
        own->gameObject()->SetActive(true);
        return;
    }
    auto tmpl = engine::Resources::Load<engine::Template>(kDotPath);
    if (!tmpl) return;
    engine::GameObject* dot = engine::Instantiate(tmpl, transform());
    if (!dot) return;
    dot->SetActive(true);
    ownDot_ = false;
    redPoint = dot;
    // Places the new dot at once instead of leaving it at the template's position until the next
    // LateUpdate.
    LateUpdate();
}

void RedPointComp::HideDot() {
    engine::GameObject* dot = redPoint.get();
    if (!dot) return;
    if (ownDot_) {
        dot->SetActive(false);
        return;
    }
    engine::Destroy(dot);
    // Cleared so that the next CheckDisplay creates a new dot rather than reactivating the one
    // being destroyed.
    redPoint = nullptr;
}

bool RedPointComp::Showing() const {
    engine::GameObject* dot = redPoint.get();
    return dot && !dot->IsDestroying() && dot->activeInHierarchy();
}

void RedPointComp::LateUpdate() {
    engine::GameObject* dot = redPoint.get();
    if (!dot || ownDot_) return;
    // the button's top-right corner, inset by half the dot
    auto* w = gameObject()->GetComponent<engine::UIWidget>();
    auto* rw = dot->GetComponent<engine::UIWidget>();
    if (!w || !rw) return;
    const engine::Vector4 d = w->drawingDimensions();
    // The centre of the drawn area makes up for the pivot. A 100 by 40 button drawn from (0, 0) to
    // (100, 40) has its centre at (50, 20); with a dot 20 wide the inset is 10 and the dot lands
    // at (90, 30).
    const float cx = (d.x + d.z) * 0.5f, cy = (d.y + d.w) * 0.5f;
    const float inset = rw->width() * 0.5f;
    dot->transform()->SetLocalPosition(
        engine::Vector3(w->width() * 0.5f + cx - inset, w->height() * 0.5f + cy - inset, 0.f));
}

void RedPointComp::OnDestroy() {
    // The bound callback holds a raw this, so it must not outlive the component.
    if (listens_) EventManager::UnbindEvent(this, GameEventType::OnRedChanged);
    listens_ = false;
}

}  // namespace game

#pragma once

#include <memory>
#include <string_view>

#include "tgwin/containers/control_creator.h"
#include "tgwin/containers/panel.h"

// The general container: a panel that builds its children from markup.
class CTgDialog : public CTgPanel {
 public:
  static constexpr char kTag[] = "dlg";

  const char* GetClassName() const override { return kTag; }
  bool Load(const TiXmlElement* element) override;

  // Replaces the children by those of `first` and the elements after it, skipping unknown tags.
  virtual bool LoadChildren(const TiXmlElement* first);

  // A built-in tag, else one of the creator's, else null.
  virtual std::unique_ptr<CTgWindow> CreateChild(std::string_view tag);

  // Both look at direct children only, and lay the others out again. A child that is not destroyed
  // lives for as long as the caller holds it.
  virtual bool RemoveChild(const CTgWindow* child, bool destroy);
  virtual bool RemoveChildById(int id, bool destroy);

  // Shows or hides the real windows that are hosted in this container, its plain containers and its
  // tab controls. One whose control is hidden stays hidden.
  void ShowRealWindows(bool show);

  // The creator outlives the container.
  void set_creator(ITgControlCreator* creator) { creator_ = creator; }
  ITgControlCreator* creator() const { return creator_; }

 protected:
  void OnShow(bool visible) override;

 private:
  ITgControlCreator* creator_ = nullptr;
};

// A container that acts as one button.
class CTgDialogButton : public CTgDialog {
 public:
  static constexpr char kTag[] = "dlgbtn";

  const char* GetClassName() const override { return kTag; }
  bool Load(const TiXmlElement* element) override;
};

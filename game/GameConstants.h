#pragma once
#include <string_view>

namespace game {

// The game's fixed strings: screen names, asset locations, sounds, animator
// states, JSON keys, file names and messages. Grouped by the code that uses them.
struct GameConstants {
  // Screens: names, prefab locations, layer objects, start-up.
  static constexpr std::string_view DefaultViewName = "View";
  static constexpr std::string_view MainMenuViewName = "MainMenu";
  static constexpr std::string_view LevelSelectViewName = "LevelSelect";
  static constexpr std::string_view BoardViewName = "GameBoard";
  static constexpr std::string_view HintViewName = "HintPopup";
  static constexpr std::string_view SettingsViewName = "Settings";
  static constexpr std::string_view TransitionViewName = "Transition";
  static constexpr std::string_view MainMenuPrefab = "prefabs/MainMenu";
  static constexpr std::string_view LevelSelectPrefab = "prefabs/LevelSelect";
  static constexpr std::string_view BoardViewPrefab = "prefabs/GameBoard";
  static constexpr std::string_view HintPrefab = "prefabs/HintPopup";
  static constexpr std::string_view SettingsPrefab = "prefabs/Settings";
  static constexpr std::string_view TransitionPrefab = "prefabs/Transition";
  static constexpr std::string_view LayerObjectPrefix = "Layer";
  static constexpr std::string_view StartupLogMessage = "Picture Puzzle is starting";

  // Sounds and music (asset locations).
  static constexpr std::string_view ClickSound = "sounds/click";
  static constexpr std::string_view MenuMusic = "music/menu";
  static constexpr std::string_view RandomMusicPrefix = "music/random";
  static constexpr std::string_view LevelMusicPrefix = "music/level_";

  // Main menu, level select and its slots.
  static constexpr std::string_view HighlightAnimState = "Highlight";
  static constexpr std::string_view LevelListAsset = "levels/list";
  static constexpr std::string_view LevelSlotPrefab = "prefabs/LevelSlot";
  static constexpr std::string_view SlotCompletedSpriteSuffix = "/slotCompleted";
  static constexpr std::string_view SlotCompletedSelectedSpriteSuffix = "/slotCompletedSelected";
  static constexpr std::string_view DetailPreviewSpriteSuffix = "/preview";
  static constexpr std::string_view DetailCompletedSpriteSuffix = "/completed";
  static constexpr std::string_view LevelCountSeparator = " / ";
  static constexpr std::string_view PercentSuffix = "%";
  static constexpr std::string_view NoTimeText = "--:--:--";

  // Asset package: the package the launcher creates, initialises and makes the default.
  static constexpr std::string_view AssetPackageName = "DefaultPackage";

  // Save file: its name in the persistent data folder, and what joins the two.
  static constexpr std::string_view SaveFileName = "save.dat";
  static constexpr std::string_view SaveFolderSeparator = "/";
  // Beside the save file: the bytes of a save that could not be decoded.
  static constexpr std::string_view UnreadableSaveSuffix = ".unreadable";

  // Save stream: the library and class names written into the save file.
  static constexpr std::string_view SaveLibraryName =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view SaveDataClassName = "PlayerSaveData";
  static constexpr std::string_view LevelRecordClassName = "LevelProgressRecord";

  // The clock's fields are padded with this below 10.
  static constexpr std::string_view ZeroText = "0";
  // Level-select sprites: this, then the level key and a suffix.
  static constexpr std::string_view LevelSpritePrefix = "level";

  // Level data: the keys of the level list and of the level-layout files (the
  // layout tool writes the same keys), and the readers' initial values.
  static constexpr std::string_view InitialPrerequisites = "0";
  static constexpr std::string_view DefaultSheetName = "sheets/default";
  static constexpr std::string_view LevelIdKey = "levelId";
  static constexpr std::string_view AuxValueKey = "level";
  static constexpr std::string_view LevelKeyKey = "levelKey";
  static constexpr std::string_view SpriteNameKey = "spriteName";
  static constexpr std::string_view LayoutAssetKey = "layoutAsset";
  static constexpr std::string_view PieceCountKey = "pieceCount";
  static constexpr std::string_view PrerequisitesKey = "prerequisites";
  static constexpr std::string_view SheetNameKey = "sheetName";
  static constexpr std::string_view PiecesKey = "pieces";
  static constexpr std::string_view SlotsKey = "slots";
  static constexpr std::string_view IndexKey = "index";
  static constexpr std::string_view XKey = "x";
  static constexpr std::string_view YKey = "y";
  static constexpr std::string_view OnFrameKey = "onFrame";
  static constexpr std::string_view ShadowXKey = "shadowX";
  static constexpr std::string_view ShadowYKey = "shadowY";
  static constexpr std::string_view ShadowRKey = "shadowR";
  static constexpr std::string_view ShadowGKey = "shadowG";
  static constexpr std::string_view ShadowBKey = "shadowB";
  static constexpr std::string_view ShadowAKey = "shadowA";
  static constexpr std::string_view KindKey = "kind";
  static constexpr std::string_view NeighboursKey = "neighbours";

  // Clock text (its fields are padded with ZeroText) and the alpha hit test.
  static constexpr std::string_view ZeroClockText = "00:00:00";
  static constexpr std::string_view ClockSeparator = ":";
  static constexpr std::string_view HitTestErrorPrefix = "Alpha hit test failed: ";

  // The board and its pieces.
  static constexpr std::string_view PiecePrefab = "prefabs/PuzzlePiece";
  static constexpr std::string_view RotateSound = "sounds/rotate";
  static constexpr std::string_view SnapSound = "sounds/snap";
  static constexpr std::string_view DropMissSound = "sounds/miss";
  static constexpr std::string_view ScatterSound = "sounds/scatter";
  static constexpr std::string_view LevelCompleteSound = "sounds/complete";
  static constexpr std::string_view PlacedAnimState = "Placed";
  static constexpr std::string_view PickUpAnimState = "PickUp";
  static constexpr std::string_view ProgressSeparator = " / ";

  // Achievements: one per level, named by the prefix and the level id.
  static constexpr std::string_view AchievementNamePrefix = "LEVEL_";
  static constexpr std::string_view SteamServiceObjectName = "SteamService";
  static constexpr std::string_view SteamDoubleInitMessage =
      "The store client cannot be started twice in one run; achievements stay off";

  // Widgets: their set-up messages, the carousel's pages object and the timed effects.
  static constexpr std::string_view SnapViewSetupError =
      "SnapScrollView needs a ScrollRect on its object that scrolls horizontally, with a content whose pivot x is 0";
  static constexpr std::string_view SnapGridMissingMessage =
      "SnapScroller: the scroll view's content has no GridLayoutGroup";
  static constexpr std::string_view SnapScrollerSetupError =
      "SnapScroller needs a ScrollRect with a content laid out by a grid whose cell width plus spacing is positive";
  static constexpr std::string_view CarouselContentName = "CarouselPages";
  static constexpr std::string_view CarouselNoScrollError = "PagedCarousel needs a ScrollRect on its object";
  static constexpr std::string_view CarouselOnePageError = "PagedCarousel needs at least two pages, found one";
  static constexpr std::string_view CarouselNoPagesError =
      "PagedCarousel found no pages: no active object named CarouselPages with children";
  static constexpr std::string_view EffectPrefab1 = "prefabs/effects/Sparkle";
  static constexpr std::string_view EffectPrefab2 = "prefabs/effects/Ring";
  static constexpr std::string_view EffectPrefab3 = "prefabs/effects/Glow";
  static constexpr std::string_view EffectPrefabMissingError = "EffectSpawner: no effect prefab at ";
};

}  // namespace game

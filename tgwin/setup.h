#pragma once

// Makes the suite's skin manager the framework's source of resources, then loads the strings and
// runs TgReloadSkinResources. It may be repeated. Answers true; throws std::system_error with the
// system's error code, and changes nothing, when the skin manager cannot be loaded.
bool TgSetupResources();

// Empties the image pools and loads the colours, the common skins and the common styles afresh.
// Every skin and style found earlier is gone afterwards.
void TgReloadSkinResources();

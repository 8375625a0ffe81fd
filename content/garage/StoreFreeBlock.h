// The store's free block: the video-gift chain's row of step cards, its progress bar and reset countdown.
#pragma once

class GameObject;
class ShopBlockFree;

// Builds the block's content into `block` (its panel), registering the step card's template once.
ShopBlockFree& BuildStoreFreeBlock(GameObject& block);

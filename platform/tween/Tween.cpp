// placeholder until the tween library lands

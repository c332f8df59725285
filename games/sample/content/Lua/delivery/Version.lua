-- What the content's scripts say of themselves; the hot update brings a newer one.
DeliveryVersion = {
    number = 1,
    text = "Scripts of the first release",
    color = "#8f9bb3",
}

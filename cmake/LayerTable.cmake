# The layer table: which library or program of ours may link which, PUBLIC
# (its own headers name the other's) or PRIVATE (only its sources use it).
# Lowest layer first. The configure step checks every target of the
# program's folders against it (cmake/LayerCheck.cmake) and refuses any
# other link, and any target missing from it; docs/design.md shows the same
# table (the test layer_table_documented compares them).
#
# A new target gets a line here, below every layer it uses:
#   kameya7_layer(k7_new PUBLIC k7_base PRIVATE k7_files)
# then `cmake -DWRITE=ON -P cmake/LayerCheck.cmake` rewrites the table in
# docs/design.md.
kameya7_layer(k7_base PRIVATE shell32)
kameya7_layer(k7_files PRIVATE k7_base)
kameya7_layer(k7_link PRIVATE k7_base setupapi)
# The protocol trace is a file like any other: opened through the file
# system seam (without waiting, a named pipe or device refused).
kameya7_layer(k7_protocol PUBLIC k7_base PRIVATE k7_link k7_files)
kameya7_layer(k7_settings_image PUBLIC k7_base)
kameya7_layer(k7_settings_live PUBLIC k7_settings_image k7_base PRIVATE k7_protocol)
kameya7_layer(k7_settings_storage PUBLIC k7_settings_image k7_base PRIVATE k7_protocol)
kameya7_layer(k7_settings_commands PUBLIC k7_settings_storage k7_files k7_base PRIVATE k7_settings_image k7_protocol)
kameya7_layer(k7_settings PUBLIC k7_settings_commands k7_settings_storage k7_settings_live k7_settings_image)
kameya7_layer(k7_sim PUBLIC Threads::Threads)
kameya7_layer(kameya7-sim PRIVATE k7_sim)
kameya7_layer(k7_charts PUBLIC Qt6::Gui)
kameya7_layer(k7_record PUBLIC k7_settings_storage k7_base Qt6::Gui PRIVATE k7_settings k7_charts k7_protocol)
kameya7_layer(k7_texts PRIVATE k7_base Qt6::Core)
kameya7_layer(k7_controls PUBLIC k7_base Qt6::Widgets)
kameya7_layer(k7_ui PUBLIC k7_controls k7_charts k7_protocol k7_base Qt6::Widgets
  PRIVATE k7_texts k7_record k7_settings k7_files k7_link Qt6::PrintSupport)
kameya7_layer(kameya7 PRIVATE k7_ui k7_texts)
kameya7_layer(k7_cli PUBLIC k7_settings_commands k7_settings_storage k7_protocol k7_base Qt6::Core
  PRIVATE k7_texts k7_settings k7_files k7_link)
kameya7_layer(k7_cli_print PUBLIC k7_cli PRIVATE k7_record k7_settings k7_files Qt6::Gui)
kameya7_layer(kameya7-cli PRIVATE k7_cli k7_cli_print k7_texts)
kameya7_layer(kameya7-icons PRIVATE k7_ui Qt6::Gui)
